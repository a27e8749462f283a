#pragma once
// The application: the root of the view tree. It owns the screen buffer, the command set
// and the colour table, holds the desktop, the menu bar and the status line, turns the
// backend's input into events (double clicks, mouse repeat, resizes), runs the main loop
// with idle processing, and paints the tree into the screen buffer before it waits.
#include <deque>
#include <memory>

#include "ui/backend.h"
#include "ui/group.h"

namespace snibox {
class IoError;
}

namespace snibox::ui {

class Desktop;
class MenuBar;
class StatusLine;

class Application : public Group {
public:
    // Lays itself out on the backend's size: the desktop fills the screen until a menu
    // bar or a status line is set.
    explicit Application(Backend& backend);
    ~Application() override;

    Backend& backend() { return backend_; }
    Clock& clock() { return backend_.clock(); }
    ScreenBuffer& screen() { return screen_; }
    ColorTable& colors() { return colors_; }
    Desktop* desktop() const { return desktop_; }
    MenuBar* menuBar() const { return menuBar_; }
    StatusLine* statusLine() const { return statusLine_; }
    // The top line for the menu bar, the bottom line for the status line, the rest.
    Rect menuBarBounds() const { return {0, 0, width(), 1}; }
    Rect statusLineBounds() const { return {0, height() - 1, width(), height()}; }
    Rect desktopBounds() const;
    void setMenuBar(std::unique_ptr<MenuBar> bar);
    void setStatusLine(std::unique_ptr<StatusLine> line);

    // Runs the main loop until cmQuit (and valid(cmQuit)).
    virtual void run();
    // Modal execution of a view (a dialog) on the desktop.
    CommandId execView(View& view);
    using Group::execView;

    // The next event; a plain + - * / for a focus chain whose views take no text (option
    // ofKeypadKeys) comes as the keypad's grey key.
    void getEvent(Event& event);
    void putEvent(const Event& event) { pending_.push_back(event); }
    // The program is asked to end (a signal, or the terminal is gone): by default it
    // quits as after cmQuit.
    virtual void terminate() { putEvent(Event::command(cmQuit)); }
    // Ending the program is a request that the outermost loop carries out: from the
    // request on, every modal loop ends as if cancelled (the inner loops of menus and
    // dragging get an Esc), and run() returns to its caller.
    void requestEnd() { endRequested_ = true; }
    bool endRequested() const { return endRequested_; }
    // For work that runs without a loop of its own (the scan of all archives): takes what
    // the terminal sent meanwhile, carries out a request to end and keeps the rest for
    // the next loop; true when the program is to end.
    bool takeWaitingInput();
    // Sees every event fetched from the backend or the queue before anybody else; true
    // swallows it (the screen saver's wake-up key does nothing else).
    virtual bool filterEvent(Event& /*event*/) { return false; }
    void handleEvent(Event& event) override;
    // Called whenever no event is waiting: updates the status line and announces a
    // changed command set. Derived applications add their periodic work.
    virtual void idle();
    void eventError(Event& event) override;
    // An input/output error escaped a command in a modal loop (the application's or a
    // dialog's): by default an error box with the file and the reason.
    virtual void reportIoError(const IoError& error);

    // The command set (commands 0..255 can be disabled).
    const CommandSet& commands() const { return commands_; }
    bool commandEnabled(CommandId command) const { return commands_.has(command); }
    void setCommands(const CommandSet& commands);
    void enableCommand(CommandId command);
    void disableCommand(CommandId command);
    void enableCommands(const CommandSet& commands);
    void disableCommands(const CommandSet& commands);

    // The help context of the focus chain (what the status line shows).
    std::uint16_t focusedHelpCtx() const;

    // Repaints what changed and hands the screen to the backend.
    void flushScreen();
    void invalidate() { needsRedraw_ = true; }
    // Re-lays out on a new screen size.
    void setScreenSize(int width, int height);

    // Destroys a view once the event that took it out has been handled completely (a
    // window that closes itself from its own handleEvent).
    void destroyLater(std::unique_ptr<View> view);
    // Nesting of modal loops (kept by Group::execute).
    int modalDepth() const { return modalDepth_; }
    void enterModal() { ++modalDepth_; }
    void leaveModal();

    PaletteView getPalette() const override { return colors_.entries(); }
    Application* application() override { return this; }
    void changeBounds(const Rect& bounds) override;

    // Double clicks: a second press within this time at the same cell.
    static constexpr int kDoubleClickMs = 400;
    // Mouse repeat while a button is held: first after kRepeatDelayMs, then every kRepeatMs.
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatMs = 100;
    // How long one wait for input may last before idle processing runs again.
    static constexpr int kIdleWaitMs = 50;

private:
    void keypadCharacterToGreyKey(Event& event) const;
    void fetchEvent(Event& event);
    bool translate(const InputEvent& in, Event& out);
    void paintAll();

    Backend& backend_;
    ScreenBuffer screen_;
    ColorTable colors_;
    CommandSet commands_;
    bool commandSetChanged_ = false;
    bool endRequested_ = false;
    bool needsRedraw_ = true;
    Desktop* desktop_ = nullptr;
    MenuBar* menuBar_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    std::deque<Event> pending_;
    struct Grave {
        std::unique_ptr<View> view;
        int depth;
    };
    std::vector<Grave> graveyard_;
    int modalDepth_ = 0;
    void buryDead();
    // Mouse state for double clicks and repeats.
    std::uint8_t buttons_ = 0;
    Point mouseWhere_;
    std::int64_t lastDownMs_ = -1000000;
    Point lastDownWhere_{-1, -1};
    std::uint8_t lastDownButtons_ = 0;
    std::int64_t nextRepeatMs_ = 0;
};

}  // namespace snibox::ui
