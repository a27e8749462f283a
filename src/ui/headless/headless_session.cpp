/*
 * Runs a program body on its own thread and drives it from the test thread, one input at a time.
 * The sending helpers end in settle, which waits until the program has taken the input and waits
 * again, so a test can look at the screen between two inputs. An exception in the program thread
 * is carried over in error_ and thrown again by settle in the test thread. The reading helpers
 * work on copies of the screen last presented.
 */
#include "ui/headless/headless_session.h"

#include <stdexcept>

#include "platform/codepage437.h"
#include "ui/application.h"
#include "ui/key_names.h"
#include "ui/pasted_text.h"

namespace snibox::ui {

HeadlessSession::HeadlessSession(int width, int height) : backend_(width, height) {}

HeadlessSession::~HeadlessSession() {
    // The program thread may still use the owned objects, so it is joined before they go.
    stop();
    // The owned objects go first, in the reverse order of their making.
    while (!owned_.empty()) owned_.pop_back();
}

void HeadlessSession::start(std::function<void()> body) {
    stop();
    backend_.markStarted();
    backend_.attachDriver(true);
    error_ = nullptr;
    // Read before the thread exists, so that its very first wait already counts as newer.
    const std::uint64_t generation = backend_.idleGeneration();
    program_ = std::thread([this, body = std::move(body)] {
        try {
            body();
        } catch (const HeadlessStop&) {
        } catch (...) {
            error_ = std::current_exception();
        }
        // Comes after error_ is set: the lock it takes makes the exception visible to settle,
        // which reads error_ once its wait is over.
        backend_.markFinished();
    });
    settle(generation);
}

void HeadlessSession::run(Application& app) {
    // The thread holds just a reference, so app must outlive it, up to the join in stop().
    start([&app] { app.run(); });
}

void HeadlessSession::stop() {
    if (!program_.joinable()) return;
    // Takes effect when the program next polls. A body that returned by itself still has to be
    // joined.
    backend_.requestStop();
    program_.join();
    backend_.attachDriver(false);
}

void HeadlessSession::settle(std::uint64_t generation) {
    if (!program_.joinable()) return;
    backend_.waitUntilIdle(generation);
    if (error_) {
        std::exception_ptr e = error_;
        // Cleared first, so that the next call does not report the same error again.
        error_ = nullptr;
        std::rethrow_exception(e);
    }
}

void HeadlessSession::send(const InputEvent& e) {
    // Read before the push: the program could otherwise take the event and go idle first, and
    // settle would wait for a further idle that nothing brings about.
    const std::uint64_t generation = backend_.idleGeneration();
    backend_.push(e);
    settle(generation);
}

void HeadlessSession::press(std::string_view keyNames) {
    std::size_t pos = 0;
    while (pos < keyNames.size()) {
        while (pos < keyNames.size() && keyNames[pos] == ' ') ++pos;
        // With two blanks in "Tab  Enter" the first name ends at 3, the blanks are skipped up to 5
        // and the second name ends at 10. Keys before an unknown name have already been sent when
        // the exception comes.
        std::size_t end = keyNames.find(' ', pos);
        if (end == std::string_view::npos) end = keyNames.size();
        if (end > pos) {
            const std::string_view name = keyNames.substr(pos, end - pos);
            const std::optional<KeyInput> key = parseKeyName(name);
            if (!key) throw std::invalid_argument("unknown key name: " + std::string(name));
            InputEvent e;
            e.kind = InputEvent::Kind::Key;
            e.key = *key;
            send(e);
        }
        pos = end;
    }
}

void HeadlessSession::type(std::string_view utf8) {
    // Character by character as the terminal's parser delivers them: line ends and tabs
    // are their keys, "○" (code page 437's 0x09 too) is a typed character.
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t code = decodeUtf8(utf8, pos);
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        // Each counts for itself: "\r\n" presses Enter twice.
        if (code == '\n' || code == '\r') {
            e.key = namedKeyInput(NamedKey::Enter);
        } else if (code == '\t') {
            e.key = namedKeyInput(NamedKey::Tab);
        } else {
            const std::optional<std::uint8_t> c = unicodeToCp437(code);
            // A character that code page 437 lacks is still sent, as an empty key.
            e.key = c ? characterKeyInput(*c) : KeyInput{};
        }
        send(e);
    }
}

void HeadlessSession::paste(std::string_view utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Paste;
    e.text = pastedText(utf8);  // as the terminal's parser delivers a bracketed paste
    send(e);
}

void HeadlessSession::sendMouse(MouseAction action, int x, int y, std::uint8_t buttons) {
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.mouse.action = action;
    e.mouse.x = x;
    e.mouse.y = y;
    e.mouse.buttons = buttons;
    send(e);
}

void HeadlessSession::mouseDown(int x, int y, std::uint8_t button) {
    held_ = button;
    sendMouse(MouseAction::Down, x, y, button);
}
void HeadlessSession::mouseMove(int x, int y) { sendMouse(MouseAction::Move, x, y, held_); }
void HeadlessSession::mouseUp(int x, int y) {
    sendMouse(MouseAction::Up, x, y, 0);
    held_ = 0;
}

void HeadlessSession::click(int x, int y, std::uint8_t button) {
    mouseDown(x, y, button);
    mouseUp(x, y);
}

void HeadlessSession::doubleClick(int x, int y) {
    click(x, y);
    click(x, y);
}

void HeadlessSession::drag(int x1, int y1, int x2, int y2) {
    mouseDown(x1, y1);
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        // Both axes step together until one arrives: from (0,0) to (3,1) the moves are (1,1),
        // (2,1), (3,1).
        if (x != x2) x += x2 > x ? 1 : -1;
        if (y != y2) y += y2 > y ? 1 : -1;
        mouseMove(x, y);
    }
    mouseUp(x2, y2);
}

void HeadlessSession::wheel(int x, int y, int steps) {
    for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
        sendMouse(steps < 0 ? MouseAction::WheelUp : MouseAction::WheelDown, x, y, 0);
}

void HeadlessSession::resize(int w, int h) {
    const std::uint64_t generation = backend_.idleGeneration();
    backend_.resizeTerminal(w, h);
    settle(generation);
}

void HeadlessSession::advance(std::chrono::milliseconds ms) {
    std::int64_t left = ms.count();
    do {
        // 250 ms become 100, 100 and 50, with the program woken after each, so that it sees the
        // times between. 0 still wakes it once.
        const std::int64_t step = left < 100 ? left : 100;
        backend_.virtualClock().advanceMs(step);
        left -= step;
        refresh();
    } while (left > 0);
}

void HeadlessSession::refresh() {
    if (!program_.joinable() || finished()) return;
    const std::uint64_t generation = backend_.idleGeneration();
    backend_.wake();
    settle(generation);
}

// Taken from the screen last presented, so after a resize it changes only once the program has
// presented again.
int HeadlessSession::width() const { return backend_.shown().width(); }
int HeadlessSession::height() const { return backend_.shown().height(); }

std::string HeadlessSession::text(int x, int y, int len) const {
    const ScreenBuffer s = backend_.shown();
    std::string out;
    // Cells outside the screen are left out, not padded: x = -2 with len = 5 gives three
    // characters.
    for (int i = x; i < x + len; ++i)
        if (s.contains(i, y)) {
            const std::uint8_t ch = s.at(i, y).ch;
            appendUtf8(out, ch == 0 ? U' ' : cp437ToUnicode(ch));
        }
    return out;
}

std::string HeadlessSession::line(int y) const { return text(0, y, width()); }

std::string HeadlessSession::trimmedLine(int y) const {
    std::string l = line(y);
    while (!l.empty() && l.back() == ' ') l.pop_back();
    return l;
}

std::vector<std::string> HeadlessSession::lines() const {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(height()));
    for (int y = 0; y < height(); ++y) out.push_back(line(y));
    return out;
}

std::string HeadlessSession::screenText() const {
    std::string out;
    for (int y = 0; y < height(); ++y) {
        out += trimmedLine(y);
        out += '\n';
    }
    return out;
}

std::uint8_t HeadlessSession::attr(int x, int y) const {
    const ScreenBuffer s = backend_.shown();
    return s.contains(x, y) ? s.at(x, y).attr : 0;
}

std::uint8_t HeadlessSession::character(int x, int y) const {
    const ScreenBuffer s = backend_.shown();
    return s.contains(x, y) ? s.at(x, y).ch : 0;
}

std::optional<Point> HeadlessSession::find(std::string_view utf8, int fromRow) const {
    // Compared in code page 437, one byte per cell, so the position found is the column. A match
    // cannot run over into the next row, and a cell holding 0 does not match a space here, though
    // text() shows it as one.
    const Cp437Text needle = toCp437(utf8, LineEnds::Glyphs);
    if (needle.empty()) return std::nullopt;
    const ScreenBuffer s = backend_.shown();
    for (int y = fromRow; y < s.height(); ++y) {
        std::string row;
        for (int x = 0; x < s.width(); ++x) row += static_cast<char>(s.at(x, y).ch);
        const auto p = row.find(needle.bytes());
        if (p != std::string::npos) return Point{static_cast<int>(p), y};
    }
    return std::nullopt;
}

Point HeadlessSession::cursor() const { return backend_.shown().cursor; }
bool HeadlessSession::cursorVisible() const { return backend_.shown().cursorVisible; }
bool HeadlessSession::cursorBlock() const { return backend_.shown().cursorBlock; }

}  // namespace snibox::ui
