#pragma once
// What the archive core has to tell the user, as a kind and the values the message
// needs. The shell shows it in a message box; swg prints it.
#include <cstdint>
#include <string>

namespace snibox {

enum class ArchiveMessageKind {
    OldFormat,          // the first byte says: an older SWAG format
    TooShort,           // shorter than one header block
    Truncated,          // ends before its description record
    NoEntries,          // a description record and nothing before it
    TooManyEntries,     // more entries than numbers
    EntryTooLarge,      // an entry's sizes exceed the entry buffers
    SaveFailed,         // closing could not save the changes
    DiskAlmostFull,     // free space below the configured minimum
    IoFailure,          // a file could not be read or written
};

struct ArchiveMessage {
    ArchiveMessage() = default;
    ArchiveMessage(ArchiveMessageKind kind, std::string path, std::uint32_t number = 0, std::string detail = {})
        : kind(kind), path(std::move(path)), number(number), detail(std::move(detail)) {}

    ArchiveMessageKind kind = ArchiveMessageKind::IoFailure;
    std::string path;          // the file concerned
    std::uint32_t number = 0;  // the entry concerned
    std::string detail;        // the system's error text
};

// The message box flags that go with a message (kind and buttons).
enum : std::uint16_t {
    mfWarning = 0x0000,
    mfError = 0x0001,
    mfInformation = 0x0002,
    mfConfirmation = 0x0003,
    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOKButton = 0x0400,
    mfCancelButton = 0x0800,
};

struct MessageText {
    std::string text;  // UTF-8; lines separated by "\n"
    std::uint16_t flags = mfError | mfOKButton;
};

MessageText messageText(const ArchiveMessage& message);

}  // namespace snibox
