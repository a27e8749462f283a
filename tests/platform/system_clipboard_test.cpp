// The desktop clipboard's side: the tool chosen from the environment, the texts converted
// both ways, and helper programs that hang or fail.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/base64.h"
#include "platform/captured_child.h"
#include "platform/system_clipboard.h"

namespace snibox {
namespace {

// Checks the choice of a clipboard tool, the conversion of texts between UTF-8 and code page 437,
// child processes under a time limit, and base64 encoding. The cases call the functions directly
// with literal inputs, so no desktop is needed; the child process cases run cat, sh and sleep.
// Texts in code page 437 are handed over as a span over a string's own bytes, so the string must
// live until the call returns.
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(SystemClipboard, TheToolFollowsTheDisplayAndWhatIsInstalled) {
    struct Case {
        const char* wayland;
        const char* display;
        std::set<std::string> installed;
        ClipboardTool tool;
    };
    const std::set<std::string> all = {"wl-copy", "wl-paste", "xclip", "xsel"};
    for (const Case& c : {Case{"wayland-0", ":0", all, ClipboardTool::wayland},
                          Case{"wayland-0", ":0", {"xclip"}, ClipboardTool::xclip},
                          Case{nullptr, ":0", all, ClipboardTool::xclip},
                          Case{nullptr, ":0", {"xsel"}, ClipboardTool::xsel},
                          Case{"", "", all, ClipboardTool::none},
                          Case{nullptr, ":0", {}, ClipboardTool::none}}) {
        // The lookup is passed in, so the set stands for what is installed: with both displays
        // given and only xclip in the set, the choice falls from Wayland back to xclip.
        const auto installed = [&](const std::string& name) { return c.installed.count(name) > 0; };
        EXPECT_EQ(chooseClipboardTool(c.wayland, c.display, installed), c.tool);
    }
}

TEST(SystemClipboard, TextsGoOutAsUtf8WithLfAndComeInAsCodePage437WithCrLf) {
    // Box drawing, umlauts and the glyph of 0x10 travel both ways.
    const std::string cp437 = "\xC9\xCD\xBB \x84\x94\x81\xE1 \x10\r\nzwei\r\n";
    const std::string utf8 = "╔═╗ äöüß ►\nzwei\n";
    EXPECT_EQ(clipboardTextFromCp437(bytes(cp437)), utf8);
    EXPECT_EQ(clipboardTextToCp437(utf8), cp437);
    struct Case {
        std::string in, out;
    };
    // A lone LF gains a CR while a CRLF stays one pair, and a character missing from code page 437
    // becomes a single ? although € takes three bytes in UTF-8.
    for (const Case& c : {Case{"a\nb", "a\r\nb"},
                          Case{"a\r\nb", "a\r\nb"},
                          Case{"€ und ☃", "? und ?"},
                          Case{"", ""},
                          Case{"\n\n", "\r\n\r\n"}})
        EXPECT_EQ(clipboardTextToCp437(c.in), c.out) << c.in;
    // A CR without LF is a line end too.
    EXPECT_EQ(clipboardTextFromCp437(bytes("a\rb")), "a\nb");
}

TEST(CapturedChild, FeedsInputCapturesOutputAndStopsAHangingHelper) {
    const CapturedRun cat = runCaptured({"cat"}, "hin und her", true, 2000);
    EXPECT_TRUE(cat.succeeded());
    EXPECT_EQ(cat.output, "hin und her");
    const CapturedRun failing = runCaptured({"sh", "-c", "exit 3"}, {}, true, 2000);
    EXPECT_FALSE(failing.succeeded());
    EXPECT_EQ(failing.exitStatus, 3);
    const CapturedRun missing = runCaptured({"/nonexistent/helper"}, {}, true, 2000);
    EXPECT_FALSE(missing.succeeded());
    const CapturedRun hanging = runCaptured({"sleep", "30"}, {}, false, 200);
    EXPECT_TRUE(hanging.timedOut);
    // A helper that never reads its input cannot block the caller either.
    const CapturedRun deaf = runCaptured({"sleep", "30"}, std::string(1 << 20, 'x'), false, 200);
    // One MiB is more than a pipe holds by default on Linux, so a plain blocking write would wait
    // for as long as the child sleeps.
    EXPECT_TRUE(deaf.timedOut);
    EXPECT_TRUE(programInPath("sh"));
    EXPECT_FALSE(programInPath("no-such-program-here"));
}

TEST(Base64, EncodesWithPadding) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("f"), "Zg==");
    EXPECT_EQ(base64("fo"), "Zm8=");
    EXPECT_EQ(base64("foo"), "Zm9v");
    EXPECT_EQ(base64("foobar"), "Zm9vYmFy");
}

}  // namespace
}  // namespace snibox
