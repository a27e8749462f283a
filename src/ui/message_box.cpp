/*
 * Builds a modal box from a text and a flags word and runs it until a button or Esc ends it.
 * messageBoxF formats its text and hands over to messageBox, which centres a MessageBox on the
 * desktop, requests any time-out and returns the result of execView. The constructor fits the text
 * into the rows above the buttons, then adds the buttons the flags ask for. Wrapping counts bytes
 * as screen cells, which holds because code page 437 has one byte per character.
 */
#include "ui/message_box.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/codepage437.h"
#include "platform/io_error.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/static_text.h"

namespace snibox::ui {

namespace {
// Indexed by flags & 3, so the order must follow mfWarning, mfError, mfInformation,
// mfConfirmation.
constexpr const char* kTitles[4] = {"Warnung", "Fehler", "Information", "Bestätigung"};

// Greedy wrapping at blanks (which go) and after path separators (which stay); a piece
// without either is cut at the width.
std::vector<std::string> wrapParagraph(std::string_view para, std::size_t width) {
    std::vector<std::string> lines;
    while (!para.empty()) {
        if (para.size() <= width) {
            lines.emplace_back(para);
            break;
        }
        std::size_t cut = 0;     // where the line ends
        std::size_t resume = 0;  // where the next one starts
        // Searches backwards from width, so the last break that fits wins. A blank may lie at
        // index width, just past a full line, since it is dropped; a separator must itself fit.
        // "abc def/ghi" gives "abc" and "def/ghi" at width 7, but "abc def/" and "ghi" at width 8.
        for (std::size_t i = width + 1; i-- > 1;) {
            if (i < para.size() && para[i] == ' ') {
                cut = i;
                resume = i + 1;
                break;
            }
            if (para[i - 1] == '/') {
                cut = resume = i;
                break;
            }
        }
        // The search stops at 1, so 0 means no break was found. width must be at least 1, or
        // nothing would be removed and the loop would not end.
        if (cut == 0) cut = resume = width;
        std::string line(para.substr(0, cut));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
        para.remove_prefix(resume);
        while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
    }
    // An empty paragraph still takes a row, so blank lines in the message survive.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        // centredFit marks each row itself, so the caller's mark must not count towards the width.
        if (!para.empty() && para.front() == kCentreMark) para.remove_prefix(1);
        for (auto& line : wrapParagraph(para, width)) rows.push_back(std::move(line));
        if (end >= text.size()) break;
        // CR LF is one line end: in "a\r\nb" end is 1 and the next start is 3.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return rows;
}

// The longest word that holds a path separator: [start, end) in text, or nothing.
std::pair<std::size_t, std::size_t> longestPath(const std::string& text) {
    std::pair<std::size_t, std::size_t> best{0, 0};
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = text.find_first_not_of(" \r\n", i);
        if (start == std::string::npos) break;
        std::size_t end = text.find_first_of(" \r\n", start);
        if (end == std::string::npos) end = text.size();
        // The first of equally long paths is kept, and {0, 0} means there is none.
        if (text.find('/', start) < end && end - start > best.second - best.first) best = {start, end};
        i = end;
    }
    return best;
}

// The path shortened to length in its middle: more of its end (the file's name) stays.
std::string shortenedInTheMiddle(std::string_view path, std::size_t length) {
    constexpr std::string_view kDots = "...";
    // length must be at least 3, or this unsigned subtraction wraps round. Length 12 keeps 3
    // characters in front and 6 behind: "/home/user/archiv.lzh" becomes "/ho...iv.lzh".
    const std::size_t keep = length - kDots.size();
    const std::size_t head = keep / 3;
    const std::size_t tail = keep - head;
    return std::string(path.substr(0, head)) + std::string(kDots) + std::string(path.substr(path.size() - tail));
}

}  // namespace

namespace {

std::vector<Cp437Text> asTexts(std::vector<std::string> lines) {
    std::vector<Cp437Text> texts;
    texts.reserve(lines.size());
    for (std::string& line : lines) texts.emplace_back(std::move(line));
    return texts;
}

}  // namespace

std::vector<Cp437Text> fitMessageLines(Cp437View text, int width, int rows) {
    const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::string> lines = wrapText(text.bytes(), w);
    if (static_cast<int>(lines.size()) <= rows) return asTexts(std::move(lines));
    // Too long: the longest path gives up its middle until the whole text fits.
    const std::string whole(text.bytes());
    const auto [start, end] = longestPath(whole);
    constexpr std::size_t kShortestPath = 12;
    const std::string path = whole.substr(start, end - start);
    // Each try cuts the full path one character shorter, from path.size() - 1 down to 12, and
    // wraps the whole text again because the breaks move. Without a path longer than 12 the loop
    // does not run, and the first wrapping is returned even if it exceeds rows.
    for (std::size_t length = path.size(); length-- > kShortestPath;) {
        std::string shorter = whole.substr(0, start) + shortenedInTheMiddle(path, length) + whole.substr(end);
        std::vector<std::string> attempt = wrapText(shorter, w);
        if (static_cast<int>(attempt.size()) <= rows) return asTexts(std::move(attempt));
        if (length == kShortestPath + 1) lines = std::move(attempt);
    }
    return asTexts(std::move(lines));
}

namespace {

// Every line fitted into the box and centred.
Cp437Text centredFit(Cp437View text, int width, int rows) {
    Cp437Text out;
    for (const Cp437Text& line : fitMessageLines(text, width, rows)) {
        if (!out.empty()) out += '\n';
        out += kCentreMark;
        out += line;
    }
    return out;
}

}  // namespace

MessageBox::MessageBox(const Rect& bounds, Cp437View text, std::uint16_t flags)
    : Dialog(bounds, snibox::dosText(kTitles[flags & 3])), flags_(flags) {
    // A 42 x 9 box leaves 37 columns and 4 rows, ending where the buttons begin.
    const Rect textBounds(3, 2, width() - 2, height() - 3);
    add<StaticText>(textBounds, centredFit(text, textBounds.width(), textBounds.height()));
    struct ButtonChoice {
        std::uint16_t flag;
        Cp437View title;
        CommandId command;
    };
    // The order here is the order on screen and decides which button counts as first.
    const ButtonChoice choices[] = {{mfYesButton, "~J~a", cmYes},
                                    {mfNoButton, "~N~ein", cmNo},
                                    {mfOKButton, "O~K~", cmOK},
                                    {mfCancelButton, "Abbruch", cmCancel}};
    std::vector<const ButtonChoice*> shown;
    for (const ButtonChoice& s : choices)
        if (flags & s.flag) shown.push_back(&s);
    constexpr int kButtonWidth = 10, kGap = 2;
    // Three buttons take 3 * 10 + 2 * 2 = 34 columns, so in a box 42 wide the first starts at 4.
    const int total = static_cast<int>(shown.size()) * kButtonWidth + (static_cast<int>(shown.size()) - 1) * kGap;
    int x = (width() - total) / 2;
    // Without a "Nein" button mfDefaultNo is ignored, as no button would match and become the
    // default.
    const bool noFirst = (flags & mfDefaultNo) && (flags & mfNoButton);
    Button* chosen = nullptr;
    for (const ButtonChoice* s : shown) {
        const bool isDefault = noFirst ? s->command == cmNo : chosen == nullptr;
        auto* button = add<Button>(Rect(x, height() - 3, x + kButtonWidth, height() - 1),
                                   s->title,
                                   s->command,
                                   isDefault ? bfDefault : bfNormal);
        if (isDefault) chosen = button;
        x += kButtonWidth + kGap;
    }
    // The default button has the focus.
    if (chosen) chosen->select();
}

void MessageBox::handleEvent(Event& event) {
    if (event.isCommand(cmTimeout) && hasTimeout(flags_)) {
        // The time is up: as if Esc had been pressed.
        clearEvent(event);
        Event esc = Event::keyDown(kb::kEsc);
        Dialog::handleEvent(esc);
        return;
    }
    Dialog::handleEvent(event);
}

CommandId messageBox(Application& app, Cp437View text, std::uint16_t flags) {
    const Rect desk = app.desktop()->getExtent();
    const int x = std::max(0, (desk.width() - kMessageBoxSize.x) / 2);
    const int y = std::max(0, (desk.height() - kMessageBoxSize.y) / 2);
    MessageBox box(Rect(x, y, x + kMessageBoxSize.x, y + kMessageBoxSize.y), text, flags);
    // Sent before execView, which returns only when the box is done. 0x3402 asks for 3 seconds;
    // 0x1402 has only bit 12 set and gets no time-out.
    if (hasTimeout(flags)) message(&app, evCommand, cmSetTimeout, &box, timeoutSeconds(flags));
    return app.execView(box);
}

// The result is UTF-8, while messageBox takes code page 437, so it has to be converted in between.
std::string ioErrorText(const IoError& error) { return "Fehler bei " + error.fileName() + ":\n" + error.systemText(); }

CommandId messageBoxF(Application& app, std::uint16_t flags, const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 bytes is cut off, leaving room for the closing NUL.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return messageBox(app, Cp437View(std::string_view(buf)), flags);
}

}  // namespace snibox::ui
