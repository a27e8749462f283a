#include "output/compiler_output.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/text_case.h"

namespace snibox {

namespace {

// Each step back of 100 bytes leaves an overlap of 155, so a marker cut by one window's edge is
// whole in the next.
constexpr std::size_t kWindow = 255;
constexpr std::size_t kStep = 100;

std::string limited(std::string_view text) { return std::string(text.substr(0, kCompilerMessageLength)); }

std::vector<std::string_view> linesOf(std::string_view output) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = output.size();
        lines.push_back(output.substr(start, end - start));
        // Only one character is skipped, so CR LF yields an additional empty line; callers must
        // pass over blank lines. The views point into output and live no longer than it does.
        start = end + 1;
    }
    return lines;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t\x1A") == std::string_view::npos; }

CompileResult unevaluated(std::string_view message) { return {-1, Cp437Text(limited(message)), 1, {}}; }

CompileResult firstLineSaid(std::string_view output) {
    for (std::string_view line : linesOf(output))
        if (!blank(line)) return unevaluated(line);
    return unevaluated({});
}

std::optional<int> number(std::string_view digits) {
    int value = 0;
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be a number from 1 to 32767, which fits the signed 16-bit line field:
    // "12" passes, "0" and "12 " do not.
    if (error != std::errc{} || end != digits.data() + digits.size() || value <= 0 || value > 32767)
        return std::nullopt;
    return value;
}

// The column of the last caret among the last bytes of the output.
std::optional<int> caretColumn(std::string_view output) {
    const std::string_view tail = output.substr(output.size() - std::min(kWindow, output.size()));
    const std::size_t caret = tail.rfind('^');
    if (caret == std::string_view::npos) return std::nullopt;
    const std::size_t lineFeed = tail.rfind('\n', caret);
    // Columns count from 1: in "ab\n  ^" the line feed is at 2 and the caret at 5, which gives 3.
    return static_cast<int>(lineFeed == std::string_view::npos ? caret + 1 : caret - lineFeed);
}

// The text before `end` on its line, without the blanks around it.
std::string lineStartUpTo(std::string_view output, std::size_t end) {
    if (end == 0) return {};
    const std::size_t feed = output.find_last_of("\r\n", end - 1);
    const std::size_t start = feed == std::string_view::npos ? 0 : feed + 1;
    std::string_view name = output.substr(start, end - start);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    return std::string(name);
}

}  // namespace

bool errorInScratchSource(const CompileResult& result) {
    std::string_view name = result.file;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const std::string lower = toAsciiLower(name);
    // An error that names no file counts as one in the scratch source.
    return lower.empty() || lower == "~" || lower == "~.pas";
}

CompileResult evaluateTurboOutput(std::string_view output) {
    const std::size_t n = std::min(kWindow, output.size());
    std::size_t position = output.size() - n;
    std::string_view window = output.substr(position, n);
    // Success is looked for only in the last 255 bytes, and before any error text is considered.
    if (window.find("bytes data.") != std::string_view::npos) return {0, {}, 1, {}};
    std::size_t p = window.find("Error ");
    while (p == std::string_view::npos && position > 0) {
        // For 600 bytes the windows start at 345, 245, 145, 45 and 0; clamping to 0 keeps the
        // unsigned position from wrapping and ends the loop.
        position = position <= kStep ? 0 : position - kStep;
        window = output.substr(position, n);
        p = window.find("Error ");
    }
    if (p == std::string_view::npos) return firstLineSaid(output);

    // "NAME(LINE): Error CODE: TEXT": the line ends four characters before "Error ".
    const std::size_t paren = p >= 4 ? window.rfind('(', p) : std::string_view::npos;
    // In "A.PAS(12): Error 5: X" paren is 5 and p is 11, so p - 4 is the last digit at 7 and the
    // length 2 yields "12".
    const std::optional<int> line = paren != std::string_view::npos && paren < p - 4
                                        ? number(window.substr(paren + 1, p - 4 - paren))
                                        : std::nullopt;
    const std::optional<int> column = caretColumn(output);
    if (!line || !column) {
        // An error that cannot be placed: its own line says most about it.
        const std::size_t start = window.find_last_of("\r\n", p);
        return firstLineSaid(window.substr(start == std::string_view::npos ? 0 : start + 1));
    }

    // paren counts from the window's start, so position is added to find it in the whole output;
    // the file name may begin before the window.
    CompileResult result{static_cast<std::int16_t>(*line),
                         {},
                         static_cast<std::uint16_t>(*column),
                         lineStartUpTo(output, position + paren)};
    const std::size_t colon = window.find(':', p);
    // The text starts two characters after the colon, past the blank; the size test keeps substr
    // from throwing when the window ends at the colon.
    if (colon != std::string_view::npos && colon + 2 <= window.size()) {
        const std::string_view rest = window.substr(colon + 2);
        result.message = Cp437Text(limited(rest.substr(0, rest.find_first_of("\r\n"))));
    }
    return result;
}

CompileResult evaluateFreePascalOutput(std::string_view output, int exitCode) {
    if (exitCode == 0) return {0, {}, 1, {}};
    const std::vector<std::string_view> lines = linesOf(output);
    for (std::string_view line : lines) {
        for (std::string_view marker : {") Error: ", ") Fatal: "}) {
            const std::size_t at = line.find(marker);
            if (at == std::string_view::npos) continue;
            const std::size_t open = line.rfind('(', at);
            const std::size_t comma = line.rfind(',', at);
            // The comma must follow the parenthesis: "~.pas(3,7) Error: X" has them at 7 and 5,
            // giving row 3 and column 7, while a comma in the file name alone is no position.
            if (open == std::string_view::npos || comma == std::string_view::npos || comma < open) continue;
            const auto row = number(line.substr(open + 1, comma - open - 1));
            const auto column = number(line.substr(comma + 1, at - comma - 1));
            if (!row || !column) continue;
            return {static_cast<std::int16_t>(*row),
                    Cp437Text(limited(line.substr(at + marker.size()))),
                    static_cast<std::uint16_t>(*column),
                    lineStartUpTo(line, open)};
        }
    }
    // With no placed error, the first line that mentions one becomes the message, and failing that
    // the last line that is not blank.
    for (std::string_view line : lines)
        if (line.find("Error:") != std::string_view::npos || line.find("Fatal:") != std::string_view::npos)
            return unevaluated(line);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (!blank(*line)) return unevaluated(*line);
    return unevaluated({});
}

}  // namespace snibox
