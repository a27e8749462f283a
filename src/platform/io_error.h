#pragma once
// The one exception type for input/output failures: which file, and why — the system's
// error number, or a problem the program found itself (a file that ends too early...).
// The reason reads in German (system_error_text.h).
#include <stdexcept>
#include <string>

namespace snibox {

enum class IoProblem {
    System,         // the system refused; errorNumber() says why
    UnexpectedEnd,  // a file ended before the bytes it promised
    NotOpen,        // a file that should be open is not
    TooLarge,       // more than the program can hold
    Other,          // only the text says why
};

class IoError : public std::runtime_error {
public:
    // A system failure with its errno value.
    IoError(std::string fileName, int errorNumber);
    IoError(std::string fileName, IoProblem problem);
    // A reason given as text (kept for readers that pass one on as it is).
    IoError(std::string fileName, std::string systemText);
    // Builds the error from errno as it stands right after the failing call.
    static IoError fromErrno(const std::string& fileName);

    const std::string& fileName() const { return fileName_; }
    // The reason in words, German for the common system errors.
    const std::string& systemText() const { return systemText_; }
    // The errno value of a system failure, 0 otherwise.
    int errorNumber() const { return errorNumber_; }
    IoProblem problem() const { return problem_; }

private:
    std::string fileName_;
    std::string systemText_;
    int errorNumber_ = 0;
    IoProblem problem_ = IoProblem::Other;
};

}  // namespace snibox
