#pragma once
// The base of everything on the screen: a rectangle in its owner's coordinates with state,
// options, a help context, colours through the palette chain, a cursor, and event
// handling. Views draw only while the application paints the tree (back to front, each
// clipped to its owners), so drawView() just asks for a repaint.
#include <cstdint>

#include "ui/command_set.h"
#include "ui/commands.h"
#include "ui/draw_buffer.h"
#include "ui/event.h"
#include "ui/palette.h"
#include "ui/rect.h"

namespace snibox::ui {

class Group;
class Application;

enum StateFlag : std::uint16_t {
    sfVisible = 0x0001,
    sfCursorVis = 0x0002,
    sfCursorIns = 0x0004,  // block cursor (overwrite mode)
    sfShadow = 0x0008,
    sfActive = 0x0010,    // the view belongs to the active window
    sfSelected = 0x0020,  // the current view of its owner
    sfFocused = 0x0040,   // selected, and the owner is focused
    sfDragging = 0x0080,
    sfDisabled = 0x0100,
    sfModal = 0x0200,  // the view runs its own event loop
    sfExposed = 0x0800,
};

enum OptionFlag : std::uint16_t {
    ofSelectable = 0x0001,
    ofTopSelect = 0x0002,   // selecting it brings it to the front
    ofFirstClick = 0x0004,  // the click that selects it also acts
    ofFramed = 0x0008,
    ofPreProcess = 0x0010,   // sees focused events before the current view
    ofPostProcess = 0x0020,  // sees focused events the current view left
    ofCenterX = 0x0100,
    ofCenterY = 0x0200,
    ofCentered = 0x0300,
    ofValidate = 0x0400,
    ofFullDesktop = 0x0800,  // a window that follows the desktop's whole size
    // Takes no typed text: a plain + - * / reaching it is the keypad's grey key (a
    // terminal with NumLock on sends the plain character for it).
    ofKeypadKeys = 0x1000,
};

// How a view follows a change of its owner's size.
enum GrowFlag : std::uint8_t {
    gfGrowLoX = 0x01,
    gfGrowLoY = 0x02,
    gfGrowHiX = 0x04,
    gfGrowHiY = 0x08,
    gfGrowAll = 0x0F,
    gfGrowRel = 0x10,
};

// What a drag may do, and where it is limited to the owner.
enum DragFlag : std::uint8_t {
    dmDragMove = 0x01,
    dmDragGrow = 0x02,
    dmLimitLoX = 0x10,
    dmLimitLoY = 0x20,
    dmLimitHiX = 0x40,
    dmLimitHiY = 0x80,
    dmLimitAll = 0xF0,
};

// The help context of a view that gives none of its own.
inline constexpr std::uint16_t hcNoContext = 0;

class View {
public:
    explicit View(const Rect& bounds);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // --- geometry (in the owner's coordinates)
    Point origin() const { return origin_; }
    Point size() const { return size_; }
    int width() const { return size_.x; }
    int height() const { return size_.y; }
    Rect getBounds() const { return {origin_, {origin_.x + size_.x, origin_.y + size_.y}}; }
    Rect getExtent() const { return {0, 0, size_.x, size_.y}; }
    void locate(const Rect& bounds);
    void moveTo(int x, int y) { locate(Rect(x, y, x + size_.x, y + size_.y)); }
    void growTo(int w, int h) { locate(Rect(origin_.x, origin_.y, origin_.x + w, origin_.y + h)); }
    virtual void changeBounds(const Rect& bounds);
    // The new bounds for an owner that grew by delta, after growMode.
    Rect calcBounds(Point delta) const;
    // Follows an owner that grew by delta. The bounds the grow mode asks for are kept
    // before they are fitted to the size limits, so that shrinking the owner below what
    // its views can take and growing it back restores the layout exactly.
    void followOwner(Point delta);
    // Lays the view out from bounds drawn for an owner of the size ruleOwnerSize: the
    // grow mode (not gfGrowRel) takes them to the owner's real size, and every later
    // change of the owner's size starts again from them, so that what a small owner cut
    // off comes back as soon as it grows.
    void layOutFrom(const Rect& ruleBounds, Point ruleOwnerSize);
    // Does the view follow its owner from remembered layout bounds (until it is placed
    // on purpose with locate)?
    bool followsLayout() const { return layoutRemembered_; }
    virtual void sizeLimits(Point& min, Point& max) const;
    // Screen position of the local point, and back.
    Point makeGlobal(Point local) const;
    Point makeLocal(Point global) const;
    bool mouseInView(Point global) const;
    bool containsMouse(const Event& e) const { return mouseInView(e.mouse.where); }

    // --- state and options
    std::uint16_t state() const { return state_; }
    bool getState(std::uint16_t mask) const { return (state_ & mask) == mask; }
    virtual void setState(std::uint16_t flag, bool enable);
    std::uint16_t options() const { return options_; }
    void setOptions(std::uint16_t options) { options_ = options; }
    void setOption(std::uint16_t flag, bool on) { options_ = on ? (options_ | flag) : (options_ & ~flag); }
    std::uint8_t growMode() const { return growMode_; }
    void setGrowMode(std::uint8_t mode) { growMode_ = mode; }
    std::uint8_t dragMode() const { return dragMode_; }
    void setDragMode(std::uint8_t mode) { dragMode_ = mode; }
    std::uint16_t eventMask() const { return eventMask_; }
    void setEventMask(std::uint16_t mask) { eventMask_ = mask; }
    std::uint16_t helpCtx() const { return helpCtx_; }
    void setHelpCtx(std::uint16_t ctx) { helpCtx_ = ctx; }
    // The help context the status line shows for the focus chain through this view.
    virtual std::uint16_t getHelpCtx() const;

    void show();
    void hide();
    bool visible() const { return getState(sfVisible); }
    // Makes the view the current one of its owner (if it is selectable).
    void select();
    // Selects the view and all its owners up to the root; true when it has the focus.
    bool focus();
    bool focused() const { return getState(sfFocused); }
    Group* owner() const { return owner_; }
    // The application at the root of the tree (nullptr while not inserted in one).
    virtual Application* application();
    const Application* application() const { return const_cast<View*>(this)->application(); }

    // --- drawing
    virtual void draw();
    // Asks for the view to be shown again (the next screen update repaints the tree).
    void drawView();
    bool exposed() const;
    // The colour of the view's colour number, mapped through the palettes up to the
    // application's colour table.
    std::uint8_t getColor(std::uint8_t index) const;
    virtual PaletteView getPalette() const { return {}; }
    // Writes clipped to the view and its owners (local coordinates); only during draw().
    void writeLine(int x, int y, int w, int h, const DrawBuffer& buf);
    void writeBuf(int x, int y, int w, int h, const DrawBuffer& buf) { writeLine(x, y, w, h, buf); }
    void writeChar(int x, int y, std::uint8_t ch, std::uint8_t colorIndex, int count);
    void writeStr(int x, int y, Cp437View text, std::uint8_t colorIndex);
    // Paints the view into the screen: used by the owner while it draws.
    void paint(ScreenBuffer& screen, const Rect& clip);

    // --- cursor
    Point cursor() const { return cursor_; }
    void setCursor(int x, int y);
    void showCursor() { setState(sfCursorVis, true); }
    void hideCursor() { setState(sfCursorVis, false); }
    void normalCursor() { setState(sfCursorIns, false); }
    void blockCursor() { setState(sfCursorIns, true); }

    // --- events
    virtual void handleEvent(Event& event);
    // Marks the event as handled by this view.
    void clearEvent(Event& event);
    // The next event from the application (waits; runs idle processing meanwhile).
    void getEvent(Event& event);
    void putEvent(const Event& event);
    // Waits for the next mouse event of the mask; false when the button was released.
    bool mouseEvent(Event& event, std::uint16_t mask);
    // Ends the innermost modal view around this one with the command.
    virtual void endModal(CommandId command);
    // Runs this view as a modal view (the loop lives in Group); views return cmCancel.
    virtual CommandId execute();
    // May the view be closed (or used, for cmValid) with this command?
    virtual bool valid(CommandId command);

    // --- commands
    bool commandEnabled(CommandId command) const;
    void enableCommand(CommandId command);
    void disableCommand(CommandId command);
    void enableCommands(const CommandSet& commands);
    void disableCommands(const CommandSet& commands);

    // Moves or resizes the view with the mouse (event: the press) or, for a key
    // event, with the arrow keys (Shift+arrows resize) until Enter or Esc.
    void dragView(Event& event, std::uint8_t mode, const Rect& limits, Point minSize, Point maxSize);

protected:
    friend class Group;
    Group* owner_ = nullptr;
    Point origin_;
    Point size_;
    Point cursor_;
    std::uint16_t state_ = sfVisible;
    std::uint16_t options_ = 0;
    std::uint16_t eventMask_ = evMouseDown | evKeyDown | evCommand;
    std::uint8_t growMode_ = 0;
    std::uint8_t dragMode_ = dmLimitLoY;
    std::uint16_t helpCtx_ = hcNoContext;
    // The bounds the last followOwner asked for, before the size limits.
    Rect layoutBounds_;
    bool layoutRemembered_ = false;

private:
    void moveGrow(Point p, Point s, const Rect& limits, Point minSize, Point maxSize, std::uint8_t mode);

    // Set while the owner paints this view.
    ScreenBuffer* target_ = nullptr;
    Rect clip_;     // screen coordinates
    Point global_;  // screen position of the view's origin
};

// Sends a message to a view at once; returns the view that handled it, or nullptr.
View* message(View* receiver, std::uint16_t what, CommandId command, void* infoPtr = nullptr,
              std::int64_t infoValue = 0);

}  // namespace snibox::ui
