// Both ways of pasting follow one rule: the terminal's bracketed paste (its parser, then
// the editor) and the desktop's clipboard (its tool, then "Einfügen aus Windows-Ablage").
// Every line end becomes CR LF, Tab stays, other control characters go.
#include <stdlib.h>
#include <sys/stat.h>

#include "shell/shell_test_support.h"

#include "editor/ui/file_source_editor.h"
#include "program/command_ids.h"
#include "ui/terminal/input_parser.h"

namespace snibox {
namespace {

using testing::ProgramFixture;
using testing::writeFileBytes;

struct PasteCase {
    std::string utf8;      // what the terminal or the clipboard tool hands over
    std::string inserted;  // what the text gets, code page 437
};

const std::vector<PasteCase>& pasteCases() {
    static const std::vector<PasteCase> cases = {
        {"a\r\nb", "a\r\nb"},
        {"a\rb\r", "a\r\nb\r\n"},
        {"a\nb\n\n", "a\r\nb\r\n\r\n"},
        {"a\r\r\nb", "a\r\n\r\nb"},
        {"\tx\t", "\tx\t"},
        {std::string("a\0b", 3), "ab"},
        {"\x1b[31mrot\x07", "[31mrot"},
        {"x\x7fy\x1az\x01", "xyz"},
        {"Grüße ╔═╗ €",
         "Gr\x81\xe1"
         "e \xC9\xCD\xBB ?"},
    };
    return cases;
}

std::string printable(const std::string& bytes) {
    std::string out;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The editor mode's text after a paste at the start of an entry holding "|".
std::string editedText(ProgramFixture& f) { return f.app->viewerEditor().text(); }

TEST(PasteRule, ABracketedPasteFromTheTerminal) {
    for (const PasteCase& c : pasteCases()) {
        SCOPED_TRACE(printable(c.utf8));
        ui::InputParser parser;
        parser.feed("\x1b[200~" + c.utf8 + "\x1b[201~", 0);
        const auto event = parser.next();
        ASSERT_TRUE(event.has_value());
        ASSERT_EQ(event->kind, ui::InputEvent::Kind::Paste);
        EXPECT_EQ(printable(event->text.bytes()), printable(c.inserted));
        // The same text as the editor gets it.
        ProgramFixture f;
        f.makeArchive("TEST.SWG", {"|"});
        f.startWithFirstArchive();
        f.ui.press("Enter F3");
        f.ui.paste(c.utf8);
        EXPECT_EQ(printable(editedText(f)), printable(c.inserted + "|"));
    }
}

// A stand-in for the desktop's clipboard tools: wl-paste hands over a file's bytes.
class FakeWaylandClipboard {
public:
    explicit FakeWaylandClipboard(const std::string& directory) : clip_(directory + "/clip.bin") {
        const std::string bin = directory + "/bin";
        ::mkdir(bin.c_str(), 0755);
        tool(bin + "/wl-copy", "#!/bin/sh\ncat >/dev/null\n");
        tool(bin + "/wl-paste", "#!/bin/sh\ncat '" + clip_ + "'\n");
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", (bin + ":" + oldPath_).c_str(), 1);
        ::setenv("WAYLAND_DISPLAY", "snibox-test", 1);
    }
    ~FakeWaylandClipboard() {
        ::setenv("PATH", oldPath_.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
    }
    void holds(const std::string& bytes) const { writeFileBytes(clip_, bytes); }

private:
    static void tool(const std::string& path, const std::string& script) {
        writeFileBytes(path, script);
        ::chmod(path.c_str(), 0755);
    }
    std::string clip_;
    std::string oldPath_;
};

TEST(PasteRule, APasteFromTheDesktopsClipboard) {
    for (const PasteCase& c : pasteCases()) {
        SCOPED_TRACE(printable(c.utf8));
        ProgramFixture f;
        FakeWaylandClipboard clipboard(f.dir.path().string());
        clipboard.holds(c.utf8);
        f.makeArchive("TEST.SWG", {"|"});
        f.startWithFirstArchive();
        ASSERT_TRUE(f.app->commandEnabled(shell::cmPasteFromWindows));
        f.ui.press("Enter F3 Shift+Alt+Ins");
        EXPECT_EQ(printable(editedText(f)), printable(c.inserted + "|"));
    }
}

}  // namespace
}  // namespace snibox
