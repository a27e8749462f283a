#include "cli/english_reason.h"

#include <system_error>

#include "platform/binary_file.h"

namespace snibox::cli {

std::string reasonText(int errorNumber) { return std::generic_category().message(errorNumber); }

std::string reasonText(const IoError& error) {
    switch (error.problem()) {
        case IoProblem::System: return reasonText(error.errorNumber());
        case IoProblem::UnexpectedEnd: return "the file ends too early";
        case IoProblem::NotOpen: return "the file is not open";
        case IoProblem::TooLarge: return "too large";
        case IoProblem::Other: break;
    }
    if (error.systemText() == kNotARegularFile) return "not an ordinary file";
    return error.systemText();
}

}  // namespace snibox::cli
