#pragma once
// The archive core's window on the screen. The shell implements it: hints in the
// status line, message boxes, the entry list, command states. The core never draws.
#include <cstdint>

#include "archive/archive_messages.h"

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
    virtual void showMessage(const ArchiveMessage& /*message*/) {}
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
