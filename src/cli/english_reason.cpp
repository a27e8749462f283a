/*
 * Words the reason for a failed file operation through three overloads that lead into each other:
 * a message is turned back into an IoError, and an IoError with a system error number ends in the
 * errno text.
 */
#include "cli/english_reason.h"

#include <system_error>

#include "platform/binary_file.h"
#include "search/archive_image.h"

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
    // The file readers' and the search's words for a FIFO, a device or a socket.
    if (error.systemText() == kNotARegularFile || error.systemText() == kNotAnOrdinaryFileText)
        return "not an ordinary file";
    // Any other text passes through unchanged, in the language it was raised in.
    return error.systemText();
}

std::string reasonText(const ArchiveMessage& failure) {
    // The error is rebuilt from what its kind carries: an error number, a free text, or the kind
    // alone.
    switch (failure.problem) {
        case IoProblem::System: return reasonText(IoError(failure.path, failure.errorNumber));
        case IoProblem::Other: return reasonText(IoError(failure.path, failure.detail));
        case IoProblem::UnexpectedEnd:
        case IoProblem::NotOpen:
        case IoProblem::TooLarge: break;
    }
    return reasonText(IoError(failure.path, failure.problem));
}

}  // namespace snibox::cli
