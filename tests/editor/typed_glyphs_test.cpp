// Characters whose code page 437 byte is a control code ("§" 0x15, "♥" 0x03) are text
// when typed; the Ctrl keys with the same bytes keep their commands.
#include "editor_view_test_support.h"

#include "platform/codepage437.h"

namespace snibox::testing {
namespace {

// The UTF-8 text of code page 437's glyph for byte b.
std::string glyph(std::uint8_t b) {
    std::string out;
    appendUtf8(out, cp437ToUnicode(b));
    return out;
}

TEST_F(EditorScreen, EveryGlyphBelowBlankTypesItselfAllButTheLineEnds) {
    load("Zeile\r\n");
    start();
    std::string typed;
    for (int b = 0x01; b < 0x20; ++b) {
        SCOPED_TRACE(b);
        ui.type(glyph(static_cast<std::uint8_t>(b)));
        // "◙" and "♪" are the bytes of the text's line ends: they type nothing.
        if (b != 0x0A && b != 0x0D) typed += static_cast<char>(b);
        EXPECT_EQ(editor->text(), typed + "Zeile\r\n");
    }
}

TEST_F(EditorScreen, TypedSectionSignAndHeartStayTextWhileCtrlUAndCtrlCKeepTheirCommands) {
    load("eins\r\nzwei\r\n");
    start();
    ui.type("x");
    ui.type("§♥");
    EXPECT_EQ(editor->text(),
              "x\x15\x03"
              "eins\r\nzwei\r\n");
    ui.press("Ctrl+U");  // undo: the typing goes
    EXPECT_EQ(editor->text(), "eins\r\nzwei\r\n");
    ui.press("Ctrl+K");
    ui.type("§");  // after a prefix the glyph is still text
    EXPECT_EQ(editor->text(),
              "\x15"
              "eins\r\nzwei\r\n");
}

}  // namespace
}  // namespace snibox::testing
