/*
 * Turns the archive core's messages into English lines on standard error. The kind chooses the
 * wording, the path comes first in each report, and the reason for an I/O failure is left to
 * reasonText.
 */
#include "cli/archive_report_text.h"

#include <cstdio>

#include "cli/english_reason.h"

namespace snibox::cli {

std::string reportText(const ArchiveMessage& m) {
    // Used only by the two kinds that concern a single entry: number 12 gives "entry 12 is larger
    // than 64000 bytes". ArchiveFull reads the same field as a count of entries.
    const std::string entry = "entry " + std::to_string(m.number);
    switch (m.kind) {
        case ArchiveMessageKind::OldFormat: return m.path + ": an archive of the old format (convert it first)";
        case ArchiveMessageKind::TooShort: return m.path + ": too short for a SWAG archive";
        case ArchiveMessageKind::Truncated: return m.path + ": incomplete, the description at the end is missing";
        case ArchiveMessageKind::NoEntries: return m.path + ": holds no entries";
        case ArchiveMessageKind::TooManyEntries: return m.path + ": holds more than 65535 entries";
        case ArchiveMessageKind::TooLarge: return m.path + ": too large for a SWAG archive";
        case ArchiveMessageKind::DescriptionNotAtEnd:
            return m.path + ": damaged, the entries do not end before the description at the end";
        case ArchiveMessageKind::ArchiveFull:
            return m.path + ": holds " + std::to_string(m.number) + " entries, no more can be added";
        case ArchiveMessageKind::EntryTooLarge: return m.path + ": " + entry + " is larger than 64000 bytes";
        case ArchiveMessageKind::EntryDamaged: return m.path + ": " + entry + " is damaged (its text fails its CRC)";
        case ArchiveMessageKind::DiskAlmostFull: return m.path + ": the disk is almost full";
        case ArchiveMessageKind::IoFailure: return m.path + ": " + reasonText(m);  // in English, as swg speaks
    }
    // Reached only by a kind the switch does not list; the path alone is then reported.
    return m.path;
}

// An empty list prints nothing, so callers need not test for it.
void printReports(const std::vector<ArchiveMessage>& messages) {
    for (const ArchiveMessage& message : messages) std::fprintf(stderr, "swg: %s\n", reportText(message).c_str());
}

}  // namespace snibox::cli
