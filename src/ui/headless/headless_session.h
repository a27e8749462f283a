#pragma once
// A test's view of the program: it types, clicks and waits like a user and reads the
// screen back as UTF-8 text.
//
//   HeadlessSession ui;                       // 94 x 28, virtual time
//   auto& app = ui.own<MyApp>(ui.backend());  // the session keeps the program alive
//   ui.run(app);                              // the main loop runs until it waits for input
//   ui.press("Alt+X");  ui.type("hello");  ui.click(10, 5);  ui.advance(2000ms);
//   EXPECT_THAT(ui.line(3), HasSubstr("Fehler"));
//
// The program runs on its own thread, but never at the same time as the test: every
// action hands the input over and returns once the program waits for input again (or has
// finished), so a test sees each screen as the user would.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ui/event.h"
#include "ui/headless/headless_backend.h"

namespace snibox::ui {

class Application;

class HeadlessSession {
public:
    explicit HeadlessSession(int width = 94, int height = 28);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    HeadlessBackend& backend() { return backend_; }
    VirtualClock& clock() { return backend_.virtualClock(); }

    // Keeps an object (usually the application) until the session ends, after the
    // program thread has stopped.
    template <class T, class... Args>
    T& own(Args&&... args) {
        auto p = std::make_shared<T>(std::forward<Args>(args)...);
        owned_.push_back(p);
        return *p;
    }

    // Runs body on the program thread (app.run(), or app.execView(dialog) ...) and
    // returns once it waits for input or has returned.
    void start(std::function<void()> body);
    void run(Application& app);
    // Has the body returned?
    bool finished() const { return backend_.finished(); }
    // Ends the program thread now (the session's end does it too).
    void stop();

    // --- input
    // Keys by name, separated by blanks: "F6", "Alt+X", "Ctrl+K B", "Shift+Tab Enter".
    void press(std::string_view keyNames);
    // Text typed key by key (UTF-8; "\n" is Enter).
    void type(std::string_view utf8);
    // Text arriving as one bracketed paste, as the terminal parser delivers it.
    void paste(std::string_view utf8);
    void click(int x, int y, std::uint8_t button = mbLeft);
    void doubleClick(int x, int y);
    void mouseDown(int x, int y, std::uint8_t button = mbLeft);
    void mouseMove(int x, int y);
    void mouseUp(int x, int y);
    // Press at the start, move cell by cell to the end, release there.
    void drag(int x1, int y1, int x2, int y2);
    // Wheel steps: negative up, positive down.
    void wheel(int x, int y, int steps);
    void resize(int width, int height);
    // Lets virtual time pass, in steps of at most 100 ms so that idle work runs as often
    // as it would in real time.
    void advance(std::chrono::milliseconds ms);
    // Lets the program repaint after the test changed views directly.
    void refresh();

    // --- the screen as shown
    int width() const;
    int height() const;
    // Row y as UTF-8 text (the whole width).
    std::string line(int y) const;
    // Row y without trailing blanks.
    std::string trimmedLine(int y) const;
    std::vector<std::string> lines() const;
    // All rows joined with "\n", for messages and EXPECT_THAT(..., HasSubstr(...)).
    std::string screenText() const;
    // len cells of row y from column x, as UTF-8.
    std::string text(int x, int y, int len) const;
    std::uint8_t attr(int x, int y) const;
    std::uint8_t character(int x, int y) const;  // code page 437
    // Where the text (UTF-8) appears first, reading row by row from fromRow.
    std::optional<Point> find(std::string_view utf8, int fromRow = 0) const;
    bool contains(std::string_view utf8) const { return find(utf8).has_value(); }
    Point cursor() const;
    bool cursorVisible() const;
    bool cursorBlock() const;
    int bells() const { return backend_.bells(); }

private:
    void send(const InputEvent& e);
    void settle(std::uint64_t generation);
    void sendMouse(MouseAction action, int x, int y, std::uint8_t buttons);

    HeadlessBackend backend_;
    std::vector<std::shared_ptr<void>> owned_;
    std::thread program_;
    std::exception_ptr error_;
    std::uint8_t held_ = 0;
};

}  // namespace snibox::ui
