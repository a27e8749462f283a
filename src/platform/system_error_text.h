#pragma once
// Why a file operation failed, in the program's language: German words for the reasons a
// user meets (no permission, disk full, ...), the system's own text for the rest. UTF-8.
#include <string>

#include "platform/io_error.h"

namespace snibox {

std::string systemErrorText(int errorNumber);
std::string ioProblemText(IoProblem problem);

}  // namespace snibox
