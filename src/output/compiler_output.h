#pragma once
// What a compiler run came to, read from the compiler's output: success, the line,
// column and text of the first error, or nothing that could be evaluated.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage437.h"

namespace snibox {

inline constexpr std::size_t kCompilerMessageLength = 255;

struct CompileResult {
    // 0 success; above 0 the line of the first error; -1 nothing could be evaluated.
    std::int16_t line = -1;
    Cp437Text message;         // the compiler's text of the error (at most 255 bytes), shown as it came
    std::uint16_t column = 1;  // 1-based column of the error in its line
    // The file the compiler named for the error, as it named it (a path, or a name on
    // its unit or include path); empty when it named none.
    std::string file;
};

// The error lies in the compiled text itself: the compiler named no file, or the scratch
// source ("~.pas" or "~", in any case) under whatever path. Otherwise it lies in another
// file (a unit the text uses) and has no place in the text.
bool errorInScratchSource(const CompileResult& result);

// The Turbo/Borland dialect: the last 255 bytes hold "bytes data." on success;
// otherwise the first "Error " is looked for there and, while there is none, in windows
// of the same length stepping 100 bytes towards the start. The error line is
// "NAME(LINE): Error CODE: TEXT" (NAME is the file); its column is that of the last "^" of
// the output.
// Neither marker, or an error without a caret: -1 with the first non-empty line as the
// message, so that the user sees what the compiler said.
CompileResult evaluateTurboOutput(std::string_view output);

// The Free Pascal dialect: exit code 0 is success; otherwise the first line
// "NAME(LINE,COLUMN) Error: TEXT" or "... Fatal: TEXT" gives the error. Without one: -1
// with the first line that holds "Error:" or "Fatal:", else the last non-empty line.
CompileResult evaluateFreePascalOutput(std::string_view output, int exitCode);

}  // namespace snibox
