// The gallery: shows the terminal backend at work. The keys that arrive are listed with
// their names and codes, the mouse and pastes too; frames and code page 437 glyphs show
// how the terminal draws them. Ctrl+Q ends it.
#include <cstdio>
#include <deque>
#include <exception>
#include <string>

#include "platform/codepage437.h"
#include "ui/key_names.h"
#include "ui/terminal_backend.h"

namespace {

using namespace snibox;
using namespace snibox::ui;

constexpr std::uint8_t kDesktop = 0x71;
constexpr std::uint8_t kWindow = 0x1F;
constexpr std::uint8_t kWindowText = 0x1E;

class Gallery {
public:
    explicit Gallery(Backend& backend) : backend_(backend), screen_(backend.width(), backend.height()) {}

    int run() {
        for (;;) {
            draw();
            backend_.present(screen_);
            const std::optional<InputEvent> e = backend_.poll(500);
            if (!e) continue;
            switch (e->kind) {
                case InputEvent::Kind::Key:
                    if (e->key.code == kb::ctrlLetter('Q')) return 0;
                    if (e->key.code == kb::kNoKey) backend_.bell();
                    remember(keyName(e->key) + "  " + hex(e->key.code) + "  mod " + hex(e->key.modifiers, 2));
                    break;
                case InputEvent::Kind::Mouse:
                    remember(mouseText(e->mouse));
                    break;
                case InputEvent::Kind::Paste:
                    remember("Paste " + std::to_string(e->text.size()) + " bytes: " +
                             cp437ToUtf8(e->text.substr(0, 30)));
                    break;
                case InputEvent::Kind::Resize:
                    screen_.resize(e->width, e->height);
                    remember("Resize " + std::to_string(e->width) + " x " + std::to_string(e->height));
                    break;
            }
        }
    }

private:
    static std::string hex(unsigned value, int digits = 4) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
        return buffer;
    }

    static std::string mouseText(const MouseInput& m) {
        static constexpr const char* kActions[] = {"Down", "Up", "Move", "WheelUp", "WheelDown"};
        return std::string("Mouse ") + kActions[static_cast<int>(m.action)] + " " + std::to_string(m.x) + "," +
               std::to_string(m.y) + " buttons " + std::to_string(m.buttons) + " mod " + hex(m.modifiers, 2);
    }

    void remember(std::string line) {
        last_ = line;
        log_.push_front(std::move(line));
        if (log_.size() > 16) log_.pop_back();
    }

    void put(int x, int y, std::string_view utf8, std::uint8_t attr) {
        const std::string cp437 = utf8ToCp437(utf8);
        for (char c : cp437) {
            if (screen_.contains(x, y)) screen_.at(x, y) = Cell{static_cast<std::uint8_t>(c), attr};
            ++x;
        }
    }

    void frame(int x0, int y0, int x1, int y1, std::uint8_t attr, std::string_view title) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                std::uint8_t ch = ' ';
                if (y == y0 || y == y1) ch = 0xCD;
                if (x == x0 || x == x1) ch = 0xBA;
                if (y == y0 && x == x0) ch = 0xC9;
                if (y == y0 && x == x1) ch = 0xBB;
                if (y == y1 && x == x0) ch = 0xC8;
                if (y == y1 && x == x1) ch = 0xBC;
                if (screen_.contains(x, y)) screen_.at(x, y) = Cell{ch, attr};
            }
        put(x0 + (x1 - x0 + 1 - static_cast<int>(title.size())) / 2, y0, title, attr);
    }

    void draw() {
        const int w = screen_.width();
        const int h = screen_.height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) screen_.at(x, y) = Cell{0xB0, kDesktop};
        for (int x = 0; x < w; ++x) screen_.at(x, 0) = screen_.at(x, h - 1) = Cell{' ', 0x70};
        put(1, 0, "Snibox-Galerie", 0x70);
        put(1, h - 1, "Ctrl+Q Ende", 0x70);
        put(w - 12, h - 1, std::to_string(w) + " x " + std::to_string(h), 0x70);

        const int right = std::min(w - 2, 75);
        const int bottom = std::min(h - 3, 22);
        frame(2, 2, right, bottom, kWindow, " Tasten ");
        put(4, 3, "\u25BA Letzte Taste: " + last_, kWindowText);
        for (std::size_t i = 0; i < log_.size() && 5 + static_cast<int>(i) < bottom; ++i)
            put(6, 5 + static_cast<int>(i), log_[i], kWindow);
        // Code page 437: the graphic control positions and the frame pieces.
        std::string glyphs;
        for (int c = 1; c < 32; ++c) appendUtf8(glyphs, cp437ToUnicode(static_cast<std::uint8_t>(c)));
        if (bottom + 1 < h - 1) put(2, bottom + 1, "CP437: " + glyphs + " \u2302 \u250C\u2500\u252C\u2510\u2554\u2550\u2566\u2557\u2591\u2592\u2593\u2588", 0x70);
    }

    Backend& backend_;
    ScreenBuffer screen_;
    std::string last_ = "(keine)";
    std::deque<std::string> log_;
};

}  // namespace

int main() {
    try {
        TerminalBackend backend;
        return Gallery(backend).run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snibox_gallery: %s\n", e.what());
        return 1;
    }
}
