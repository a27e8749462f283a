#pragma once
// What the archive operations tell the user (UTF-8), with the message-box flags.
#include <cstdint>
#include <string>

#include "archive/entry_copy.h"
#include "archive/entry_deletion.h"
#include "archive/new_archive.h"

namespace snibox {

struct OperationText {
    std::string text;  // empty: nothing to say
    std::uint16_t flags = 0;
};

// The information box after deleting or undeleting, closing by itself after two seconds.
OperationText deleteToggleText(DeleteToggle toggle);
// The refusals of copying; path as the file system has it.
OperationText copyRefusalText(CopyOutcome outcome, const std::string& path);
// The refusals of the new archive.
OperationText newArchiveRefusalText(NewArchiveOutcome outcome);

}  // namespace snibox
