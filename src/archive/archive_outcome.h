#pragma once
// How an operation of the archive core ended, for the operations without a result of
// their own: the messages for the user, in the order they arose, and whether the
// operation failed. The core never shows a message and lets no input/output error out:
// the caller shows or prints what comes back (the program in boxes, swg on standard
// error).
#include <utility>
#include <vector>

#include "archive/archive_messages.h"

namespace snibox {

struct ArchiveOutcome {
    std::vector<ArchiveMessage> messages;
    bool failed = false;

    bool ok() const { return !failed; }
    void tell(ArchiveMessage message) { messages.push_back(std::move(message)); }
    void fail(ArchiveMessage message) {
        tell(std::move(message));
        failed = true;
    }
    // What a step of the operation had to say comes after what came before; whether the
    // step failed is the operation's word.
    void tellAll(const ArchiveOutcome& step) {
        messages.insert(messages.end(), step.messages.begin(), step.messages.end());
    }
};

}  // namespace snibox
