#pragma once
// Why a file operation failed, in swg's words: the cores' reasons read in German for the
// program, swg tells them in English from their kind and error number.
#include <string>

#include "archive/archive_messages.h"
#include "platform/io_error.h"

namespace snibox::cli {

std::string reasonText(const IoError& error);
// The reason of an IoFailure message the archive core returned, told as of its error.
std::string reasonText(const ArchiveMessage& failure);
// The reason for an errno value ("No such file or directory").
std::string reasonText(int errorNumber);

}  // namespace snibox::cli
