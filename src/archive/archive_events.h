#pragma once
// The archive core tells the screen what changed: hints in the status line, the entry
// list's lifecycle, the current entry, navigation, an opened archive. The shell
// implements it; the core never draws. What the user must read is no event: it comes
// back from the operation (archive_outcome.h).
#include <cstdint>

namespace snibox {

struct EntryRecord;

// Progress hints, by the help context of their status-line text.
enum : std::uint16_t {
    hcLoadingArchive = 0xF002,  // "Lade SWAG-Archiv..."
    hcSavingArchive = 0xF005,   // "Speichere SWAG-Archiv..."
};

class ArchiveEvents {
public:
    virtual ~ArchiveEvents() = default;
    virtual void showHint(std::uint16_t /*helpContext*/) {}
    // Opening: the old entry list goes before reading, the new one comes after.
    virtual void disposeEntryList() {}
    virtual void createEntryList() {}
    // An entry became current: move the list's selection and tell who listens.
    virtual void currentEntryChanged(const EntryRecord& /*record*/) {}
    // The four navigation commands ("~Z~urück", "~N~ächster", and the marked ones).
    virtual void navigationChanged(bool /*previous*/, bool /*next*/, bool /*previousMarked*/, bool /*nextMarked*/) {}
    // The archive was opened: saving and discarding off, archive commands on, and
    // deleting off while only one entry is left.
    virtual void archiveOpened(bool /*deleteAllowed*/) {}
};

}  // namespace snibox
