// The one converter pair between code page 437 and UTF-8, each line-end rule on the
// texts where the rules differ: CR LF, a lone CR or LF, TAB, NUL, Ctrl+Z, umlauts and
// the box glyphs.
#include <gtest/gtest.h>

#include "platform/codepage437.h"

namespace snibox {
namespace {

// "Grün" CR LF TAB "╔" LF CR NUL Ctrl+Z, in code page 437.
const std::string kCp437 = "Gr\x81n\r\n\t\xC9\n\r" + std::string(1, '\0') + "\x1A";

TEST(CodePage437, ToUtf8FollowsTheLineEndRule) {
    const struct {
        LineEnds rule;
        std::string utf8;
    } cases[] = {
        {LineEnds::Glyphs, "Grün\u266A\u25D9\u25CB\u2554\u25D9\u266A \u2192"},
        {LineEnds::Kept, "Grün\r\n\t\u2554\n\r \u2192"},
        {LineEnds::Unix, "Grün\n\t\u2554\n\n\u2192"},
    };
    for (const auto& c : cases) EXPECT_EQ(toUtf8(Cp437Text(kCp437), c.rule), c.utf8) << static_cast<int>(c.rule);
}

TEST(CodePage437, ToCp437FollowsTheLineEndRule) {
    const std::string utf8 = std::string("Grün\r\n\t╔\n\r") + '\0' + "\x1A€";
    const struct {
        LineEnds rule;
        std::string cp437;
    } cases[] = {
        {LineEnds::Glyphs, "Gr\x81n\r\n\t\xC9\n\r" + std::string(1, '\0') + "\x1A?"},
        {LineEnds::Unix, "Gr\x81n\r\n\t\xC9\r\n\r" + std::string(1, '\0') + "\x1A?"},
        {LineEnds::Pasted, "Gr\x81n\r\n\t\xC9\r\n\r\n?"},
    };
    for (const auto& c : cases) EXPECT_EQ(toCp437(utf8, c.rule).bytes(), c.cp437) << static_cast<int>(c.rule);
}

// What the screen shows goes back to the same bytes: the glyphs are the code page's own.
TEST(CodePage437, EveryByteButNulComesBackFromItsGlyph) {
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(toCp437(toUtf8(Cp437View(byte), LineEnds::Glyphs), LineEnds::Glyphs).bytes(), byte) << b;
    }
}

// Which literals may stand for code page 437 bytes: ASCII and bytes that are no UTF-8
// text; a UTF-8 text beyond ASCII is one of the program's own texts (dosText) and does
// not compile as code page 437.
static_assert(!readsAsUtf8BeyondAscii("~A~bbrechen"));
static_assert(!readsAsUtf8BeyondAscii("\xB3 \xC4\xC4"));  // box lines
static_assert(!readsAsUtf8BeyondAscii("\x84"));           // "ä" in code page 437
static_assert(!readsAsUtf8BeyondAscii("\xC3"));           // a lead byte with nothing after it
static_assert(readsAsUtf8BeyondAscii("Lösche"));
static_assert(readsAsUtf8BeyondAscii("\xE2\x95\x94"));  // "╔" in UTF-8
static_assert("\x10 Text"_cp437.size() == 6);

}  // namespace
}  // namespace snibox
