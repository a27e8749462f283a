/*
 * Makes a one-entry archive out of the open archive's current record. The name is checked first,
 * then a changed copy of the record, its text and a description are written and committed as a new
 * file. The index is altered after the commit, so an input/output error leaves it as it was and
 * becomes a message.
 */
#include "archive/new_archive.h"
#include "archive_state_access.inl"
#include "entry_writing.inl"

#include "archive/text_buffer_keeper.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "platform/safe_replace.h"

namespace snibox {

namespace {
constexpr std::string_view kForbiddenInArchiveName = ";,=+<>|\"[] /.*?\\";
}

bool isValidArchiveName(Cp437View name) {
    // The size counts code page 437 characters, so an umlaut takes one of the eight places, not
    // two as in UTF-8.
    return !name.empty() && name.size() <= kArchiveNameLength &&
           name.bytes().find_first_of(kForbiddenInArchiveName) == std::string_view::npos;
}

namespace {

NewArchiveResult createOrThrow(ArchiveState& state, const std::string& directory, Cp437View name, Cp437View subject) {
    const std::string path = addBackslash(directory) + toUtf8(name, LineEnds::Glyphs) + ".SWG";
    const Cp437Text fileName = name + ".SWG";  // as the header holds it
    if (fileExists(path) || findIgnoringCase(path)) return {NewArchiveOutcome::Exists, path, {}, {}};
    const EntryRecord* current = state.currentRecord();
    if (!current) throw IoError(fieldsOf(state).archivePath, "Kein aktueller Eintrag");

    EntryRecord record = *current;
    record.header.setFlags(0);
    record.header.setArchiveName(fileName);
    std::vector<ReplaceWarning> warnings;
    {
        TextBufferKeeper keeper(state, record.inWorkingFile);
        SafeReplace out(path);
        writeEntry(state, record, out.file());
        const auto description = ArchiveDescription::make(kBannerCreated, subject, 1);
        out.file().write(description.bytes.data(), description.bytes.size());
        try {
            out.commitNew();
        } catch (const IoError&) {
            // A file that took the name after the check above is reported like one found there;
            // any other error goes on to createArchiveFromEntry.
            if (fileExists(path)) return {NewArchiveOutcome::Exists, path, {}, {}};
            throw;
        }
        warnings = out.warnings();
    }
    // The index keeps what the new archive holds of the header; its text stays where it was.
    EntryRecord& kept = fieldsOf(state).entryIndex[fieldsOf(state).currentIndex];
    // Clearing the flags can unmark the first or last marked entry, so the bounds are counted
    // again below.
    kept.header.setFlags(0);
    kept.header.setArchiveName(fileName);
    updateMarkedBounds(state);
    return {NewArchiveOutcome::Created, path, warnings, {}};
}

}  // namespace

NewArchiveResult createArchiveFromEntry(ArchiveState& state, const std::string& directory, Cp437View name,
                                        Cp437View subject) {
    if (!isValidArchiveName(name)) return {NewArchiveOutcome::InvalidName, {}, {}, {}};
    try {
        return createOrThrow(state, directory, name, subject);
    } catch (const IoError& e) {
        return {NewArchiveOutcome::Failed, {}, {}, {ioFailureMessage(e)}};
    }
}

}  // namespace snibox
