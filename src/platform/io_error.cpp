/*
 * Builds the exception for failed input and output; the constructors taking a number or a problem
 * delegate to the text one, then set their own fields.
 */
#include "platform/io_error.h"

#include <cerrno>

#include "platform/system_error_text.h"

namespace snibox {

// The base class comes first, so the message is composed before the strings are moved.
IoError::IoError(std::string fileName, std::string systemText)
    : std::runtime_error(fileName + ": " + systemText),
      fileName_(std::move(fileName)),
      systemText_(std::move(systemText)) {}

IoError::IoError(std::string fileName, int errorNumber) : IoError(std::move(fileName), systemErrorText(errorNumber)) {
    errorNumber_ = errorNumber;
    problem_ = IoProblem::System;
}

IoError::IoError(std::string fileName, IoProblem problem) : IoError(std::move(fileName), ioProblemText(problem)) {
    problem_ = problem;
}

IoError IoError::fromErrno(const std::string& fileName) { return IoError(fileName, errno); }

}  // namespace snibox
