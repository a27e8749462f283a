#include "ui/message_box.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/codepage437.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/static_text.h"

namespace snibox::ui {

namespace {
constexpr const char* kTitles[4] = {"Warnung", "Fehler", "Information", "Bestätigung"};

// Every line centred.
std::string centred(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && c != kCentreMark) out += kCentreMark;
        lineStart = (c == '\n' || c == '\r');
        out += c;
    }
    if (lineStart) out += kCentreMark;
    return out;
}
}  // namespace

MessageBox::MessageBox(const Rect& bounds, std::string_view text, std::uint16_t flags)
    : Dialog(bounds, snibox::dosText(kTitles[flags & 3])), flags_(flags) {
    add<StaticText>(Rect(3, 2, width() - 2, height() - 3), centred(text));
    struct ButtonChoice {
        std::uint16_t flag;
        const char* title;
        CommandId command;
    };
    const ButtonChoice choices[] = {{mfYesButton, "~J~a", cmYes},
                          {mfNoButton, "~N~ein", cmNo},
                          {mfOKButton, "O~K~", cmOK},
                          {mfCancelButton, "Abbruch", cmCancel}};
    std::vector<const ButtonChoice*> shown;
    for (const ButtonChoice& s : choices)
        if (flags & s.flag) shown.push_back(&s);
    constexpr int kButtonWidth = 10, kGap = 2;
    const int total = static_cast<int>(shown.size()) * kButtonWidth + (static_cast<int>(shown.size()) - 1) * kGap;
    int x = (width() - total) / 2;
    bool first = true;
    for (const ButtonChoice* s : shown) {
        add<Button>(Rect(x, height() - 3, x + kButtonWidth, height() - 1), s->title, s->command,
                    first ? bfDefault : bfNormal);
        first = false;
        x += kButtonWidth + kGap;
    }
    // The first button has the focus.
    for (View* v : children())
        if (dynamic_cast<Button*>(v)) {
            v->select();
            break;
        }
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

CommandId messageBox(Application& app, std::string_view text, std::uint16_t flags) {
    const Rect desk = app.desktop()->getExtent();
    const int x = std::max(0, (desk.width() - kMessageBoxSize.x) / 2);
    const int y = std::max(0, (desk.height() - kMessageBoxSize.y) / 2);
    MessageBox box(Rect(x, y, x + kMessageBoxSize.x, y + kMessageBoxSize.y), text, flags);
    if (hasTimeout(flags)) message(&app, evCommand, cmSetTimeout, &box, timeoutSeconds(flags));
    return app.execView(box);
}

CommandId messageBoxF(Application& app, std::uint16_t flags, const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return messageBox(app, buf, flags);
}

}  // namespace snibox::ui
