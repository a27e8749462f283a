// Saving: the archive is written anew beside the old one, flushed to disk, and only then
// put in its place; the old file stays as the ".bak" backup. Nothing of the open archive
// changes before the new file has its name, so a failed save can simply be tried again.
#include <algorithm>

#include "archive/entry_packing.h"
#include "archive/journal_records.h"
#include "archive/open_archive.h"
#include "archive_state_access.inl"
#include "entry_writing.inl"
#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "platform/rescue_file.h"
#include "platform/safe_replace.h"

namespace snibox {

namespace {

// Copies count bytes from one file to the end of another, in pieces of the packed buffer.
void copyBytes(const BinaryFile& from, std::uint64_t offset, std::uint64_t count, BinaryFile& to,
               std::vector<std::uint8_t>& buffer) {
    while (count > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer.size()));
        from.readExactlyAt(offset, buffer.data(), piece);
        to.write(buffer.data(), piece);
        offset += piece;
        count -= piece;
    }
}

// The flags an entry is saved with: "X" becomes "x"; "E" and "+" are dropped.
std::uint8_t savedFlags(std::uint8_t flags) {
    if (flags & efExtracted) flags |= efExtractedEarlier;
    return static_cast<std::uint8_t>(flags & ~(efExtracted | efEdited | efAdded));
}

void writeEntryWithHeader(ArchiveState& state, const EntryRecord& record, EntryHeader header, BinaryFile& output) {
    std::uint8_t stored[kHeaderRecordSize];
    if (record.inWorkingFile) {
        const std::uint32_t length = header.unpackedSize();
        if (length > kEntryBufferSize) throw IoError(fieldsOf(state).workingFile.path(), IoProblem::TooLarge);
        std::uint8_t* text = state.buffers.text.data();
        if (fieldsOf(state).workingFile.read(record.dataOffset, text, length) != length)
            throw IoError(fieldsOf(state).workingFile.path(), IoProblem::UnexpectedEnd);
        const std::uint8_t* data =
            packEntryText(fieldsOf(state).codec, header, text, length, state.buffers.packed.data());
        output.write(stored, header.toStored(stored));
        output.write(data, header.packedSize());
        return;
    }
    if (!fieldsOf(state).archiveFile) throw IoError(fieldsOf(state).archivePath, IoProblem::NotOpen);
    output.write(stored, header.toStored(stored));
    copyBytes(*fieldsOf(state).archiveFile, record.dataOffset, header.packedSize(), output, state.buffers.packed);
}

// Every entry that is not deleted, with the flags it is saved with, and the description.
void writeArchiveContent(ArchiveState& state, BinaryFile& output) {
    // The entry count is 16-bit: an index past 65535 records would make a file nothing opens.
    if (fieldsOf(state).entryIndex.size() > kMaxEntries) throw IoError(output.path(), IoProblem::TooLarge);
    for (const auto& record : fieldsOf(state).entryIndex) {
        if (hasFlag(record, efDeleted)) continue;
        EntryHeader header = record.header;
        header.setFlags(savedFlags(header.flags()));
        writeEntryWithHeader(state, record, header, output);
    }
    const auto count = static_cast<std::uint16_t>(fieldsOf(state).entryIndex.size());
    const ArchiveDescription description =
        ArchiveDescription::make(kBannerModified, fieldsOf(state).archiveSubject, count);
    output.write(description.bytes.data(), description.bytes.size());
}

SaveResult failure(const IoError& e) {
    SaveResult result;
    result.outcome = SaveOutcome::Failed;
    result.file = e.fileName();
    result.reason = e.systemText();
    result.errorNumber = e.errorNumber();
    return result;
}

// Is the file under the archive's name still the one opened, gone, or another?
SaveOutcome checkArchiveIdentity(const ArchiveState& state) {
    const std::optional<FileIdentity> now = fileIdentityAt(fieldsOf(state).archivePath);
    if (!now) return SaveOutcome::SavedArchiveWasGone;
    if (fieldsOf(state).archiveIdentity && *now != *fieldsOf(state).archiveIdentity) return SaveOutcome::ChangedOutside;
    return SaveOutcome::Saved;
}

// After the new file has its name: what the saved archive says becomes what the index says.
void afterSaving(ArchiveState& state) {
    for (auto& record : fieldsOf(state).entryIndex) record.header.setFlags(savedFlags(record.header.flags()));
    fieldsOf(state).archiveFile.reset();
    fieldsOf(state).archiveIdentity.reset();
    fieldsOf(state).archiveChanged = false;
    endJournal(state);
    fieldsOf(state).workingFile.close();
}

}  // namespace

void writeEntry(ArchiveState& state, const EntryRecord& record, BinaryFile& output) {
    writeEntryWithHeader(state, record, record.header, output);
}

ArchiveOutcome writeArchiveTo(ArchiveState& state, BinaryFile& output) {
    ArchiveOutcome outcome;
    try {
        writeArchiveContent(state, output);
    } catch (const IoError& e) {
        outcome.fail(ioFailureMessage(e));
    }
    return outcome;
}

SaveResult saveArchive(ArchiveState& state) {
    if (!fieldsOf(state).archiveChanged) {
        fieldsOf(state).archiveFile.reset();
        return SaveResult{};
    }
    fieldsOf(state).events->showHint(hcSavingArchive);
    const PathParts parts = splitPath(fieldsOf(state).archivePath);
    SaveResult result;
    result.file = fieldsOf(state).archivePath;
    try {
        result.outcome = checkArchiveIdentity(state);
        if (result.outcome == SaveOutcome::ChangedOutside) return result;
        SafeReplace output(fieldsOf(state).archivePath, parts.directory + parts.name + ".$$$");
        writeArchiveContent(state, output.file());
        try {
            // An archive deleted or renamed meanwhile is written anew under its name,
            // with nothing to keep as ".bak".
            output.commit(result.outcome == SaveOutcome::Saved ? parts.directory + parts.name + ".bak" : "");
        } catch (const IoError& e) {
            if (!output.committed()) throw;
            result.directoryFlushFailure = e.systemText();
        }
        result.warnings = output.warnings();
    } catch (const IoError& e) {
        return failure(e);
    }
    afterSaving(state);
    result.messages = checkDiskSpace(state).messages;
    return result;
}

RecoveryArchiveResult saveRecoveryArchive(ArchiveState& state, const std::vector<std::string>& directories) {
    const PathParts parts = splitPath(fieldsOf(state).archivePath);
    RecoveryArchiveResult result;
    try {
        result.path = writeRescueFile(directories,
                                      parts.name + "-gerettet",
                                      parts.extension.empty() ? ".SWG" : parts.extension,
                                      [&](SafeReplace& output) { writeArchiveContent(state, output.file()); });
    } catch (const IoError& e) {
        result.messages.push_back(ioFailureMessage(e));
    }
    return result;
}

}  // namespace snibox
