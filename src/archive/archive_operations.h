#pragma once
// Operations that change the open archive as a whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "archive/open_archive.h"

namespace snibox {

inline constexpr std::size_t kArchiveSubjectCapacity = 65;  // the description's subject

// Takes the record at place from out of the index and puts it at place to (0-based);
// the entries between move up or down by one, and all are numbered anew. The current
// record stays the same record; the current number and the bounds keep their values.
void moveEntry(ArchiveState& state, std::size_t from, std::size_t to);

// Numbers the records 1..n in index order, the number also at the start of each line.
void renumberEntries(ArchiveState& state);

// The subject dialog's answer: the entered subject (code page 437, up to 65 characters)
// or nothing when it was cancelled. True when the subject was set; the archive is then
// changed, and the subject reaches the file with the next save.
bool changeArchiveSubject(ArchiveState& state, const std::optional<Cp437Text>& entered);

// The four boxes of the flag reset, as bits of the choice.
enum FlagResetBox : std::uint8_t {
    frMarked = 0x01,     // clears the mark
    frExtracted = 0x02,  // clears "X" and "x"
    frCompiled = 0x04,   // clears "C"
    frFailed = 0x08,     // clears "?"
    frAllBoxes = 0x0F,
};

struct FlagReset {
    bool wholeIndex = true;           // every entry, or only the current one
    std::uint8_t boxes = frAllBoxes;  // FlagResetBox bits
};

// The flag bits the chosen boxes clear.
std::uint8_t storableFlagMask(std::uint8_t boxes);

// The flag dialog's answer: clears the chosen storable flags of the current entry (the
// one with the current number) or of every entry. Cancelled (nothing) or not, the archive
// counts as changed afterwards; the marked bounds stay as they were.
void resetStorableFlags(ArchiveState& state, const std::optional<FlagReset>& choice);

}  // namespace snibox
