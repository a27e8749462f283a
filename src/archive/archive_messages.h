#pragma once
// What the archive core has to tell the user, as a kind and the values the message
// needs. The operations return them (ArchiveOutcome, or in a result of their own such as
// SaveResult); the shell shows them in message boxes, swg prints them.
#include <cstdint>
#include <string>

#include "platform/io_error.h"

namespace snibox {

enum class ArchiveMessageKind {
    OldFormat,            // the first byte says: an older SWAG format
    TooShort,             // shorter than one header block
    Truncated,            // ends before its description record
    NoEntries,            // a description record and nothing before it
    TooManyEntries,       // more entries than numbers
    TooLarge,             // longer than any archive can be (kLargestArchive)
    DescriptionNotAtEnd,  // the walk over the entries ends before the description at the end
    ArchiveFull,          // taking more entries would pass 65535; number: the entries it has
    EntryTooLarge,        // an entry's sizes exceed the entry buffers
    EntryDamaged,         // an entry's text does not give the CRC its header names
    DiskAlmostFull,       // free space below the configured minimum
    IoFailure,            // a file could not be read or written
};

struct ArchiveMessage {
    ArchiveMessage() = default;
    ArchiveMessage(ArchiveMessageKind messageKind, std::string file, std::uint32_t entry = 0, std::string reason = {})
        : kind(messageKind), path(std::move(file)), number(entry), detail(std::move(reason)) {}

    ArchiveMessageKind kind = ArchiveMessageKind::IoFailure;
    std::string path;          // the file concerned
    std::uint32_t number = 0;  // the entry concerned
    std::string detail;        // the system's error text
    // IoFailure: the kind of problem and its errno value, for swg's English reason.
    IoProblem problem = IoProblem::Other;
    int errorNumber = 0;
};

// An input/output error as the message that names its file and reason.
ArchiveMessage ioFailureMessage(const IoError& error, std::uint32_t entry = 0);

// How a message is to be shown; the front end picks the box or the prefix for it.
enum class MessageSeverity { Warning, Error };

struct MessageText {
    std::string text;  // UTF-8; lines separated by "\n"
    MessageSeverity severity = MessageSeverity::Error;
};

// The words of a message, shared by the program's boxes and swg's error lines.
MessageText messageText(const ArchiveMessage& message);

}  // namespace snibox
