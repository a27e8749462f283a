// swg show cannot drive the terminal it prints to. A crafted archive once cleared the
// screen and rang the bell through its method field, and its text could set the
// clipboard with OSC 52. Header fields always show control characters as their code
// page 437 glyphs; the text goes out byte for byte into a file or pipe, but a terminal
// (here a pseudo-terminal the test opens) gets glyphs for every byte but CR, LF and TAB.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "cli/crafted_archive.h"
#include "cli/swg_run.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::craftedArchive;
using testing::CraftedEntry;
using testing::storedEntry;
using testing::swg;
using testing::SwgRun;
using testing::TempDir;
using testing::writeFileBytes;

struct TerminalRun {
    int exitCode = -1;
    std::string out;  // the bytes the terminal received
};

// Runs swg with its standard output on a raw pseudo-terminal (no line-end translation).
TerminalRun swgOnTerminal(const std::vector<std::string>& arguments) {
    TerminalRun run;
    int master = -1, slave = -1;
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) return run;
    const std::string swgPath = std::string(SNIBOX_BINARY_DIR) + "/swg";
    std::vector<char*> argv{const_cast<char*>(swgPath.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(slave, STDOUT_FILENO);
        ::close(master);
        ::close(slave);
        ::execv(swgPath.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(slave);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0)
            run.out.append(buffer, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;  // EIO once the child has closed the terminal
    }
    ::close(master);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The first control character a terminal would act on (C0 but CR, LF, TAB; DEL; C1 as
// UTF-8), as an offset; npos when there is none.
std::size_t firstControl(const std::string& out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if ((c < 0x20 && c != '\r' && c != '\n' && c != '\t') || c == 0x7F) return i;
        if (c == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xA0) return i;
    }
    return std::string::npos;
}

using namespace std::string_literals;
const std::string kText =
    "Zeile\r\n\tTab\x1b]52;c;SGFsbG8=\x07|\x1b[2J|\x9b"
    "2J|\x7f|\x00|\x1a"s;
const std::string kTextAsGlyphs = "Zeile\r\n\tTab←]52;c;SGFsbG8=•|←[2J|¢2J|⌂| |→";

std::string craftedShowArchive() {
    CraftedEntry e = storedEntry("Betreff\x1b[2J\x07", kText);
    e.header.setAuthor("\x1b]52;c;SGFsbG8=\x07");
    e.header.setSearchKeys("\x1b[31mROT");
    e.header.setMethod(
        "\x07\x1b"
        "c"
        "0"
        "\x07");  // still stored: its fourth byte is "0"
    return craftedArchive({e});
}

TEST(SwgShowTerminal, HeaderFieldsNeverCarryControlCharacters) {
    TempDir dir;
    writeFileBytes(dir.file("A.SWG"), craftedShowArchive());
    const SwgRun piped = swg("show " + dir.file("A.SWG") + " 1", dir);
    const TerminalRun shown = swgOnTerminal({"show", dir.file("A.SWG"), "1"});
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    ASSERT_EQ(shown.exitCode, 0);
    for (const std::string& out : {piped.out, shown.out}) {
        EXPECT_NE(out.find("Subject:   Betreff←[2J•\n"), std::string::npos) << out;
        EXPECT_NE(out.find("Author:    ←]52;c;SGFsbG8=•\n"), std::string::npos) << out;
        EXPECT_NE(out.find("Keys:      ←[31mROT\n"), std::string::npos) << out;
        EXPECT_NE(out.find("Method:    •←c0•\n"), std::string::npos) << out;
    }
    const std::string header = piped.out.substr(0, piped.out.size() - kText.size());
    EXPECT_EQ(firstControl(header), std::string::npos) << header;
}

// By default the text is UTF-8 with LF and without the final Ctrl-Z, its control
// characters as glyphs, into a pipe and onto a terminal alike; --raw gives the stored
// bytes into a pipe and the glyph form onto a terminal.
TEST(SwgShowTerminal, Utf8ByDefaultAndRawBytesOnlyIntoAPipe) {
    TempDir dir;
    writeFileBytes(dir.file("A.SWG"), craftedShowArchive());
    const std::string utf8 = "Zeile\n\tTab←]52;c;SGFsbG8=•|←[2J|¢2J|⌂| |";
    const struct {
        bool raw, terminal;
        std::string text;
    } cases[] = {
        {false, false, utf8},
        {false, true, utf8},
        {true, false, kText},
        {true, true, kTextAsGlyphs},
    };
    std::string header;
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"show", dir.file("A.SWG"), "1"};
        if (c.raw) arguments.push_back("--raw");
        const std::string out = c.terminal ? swgOnTerminal(arguments).out
                                           : swg("show " + dir.file("A.SWG") + " 1" + (c.raw ? " --raw" : ""), dir).out;
        ASSERT_GE(out.size(), c.text.size()) << c.raw << c.terminal;
        EXPECT_EQ(out.substr(out.size() - c.text.size()), c.text) << c.raw << c.terminal;
        if (c.terminal || !c.raw) {
            EXPECT_EQ(firstControl(out), std::string::npos) << out;
        }
        const std::string before = out.substr(0, out.size() - c.text.size());
        if (header.empty()) header = before;
        EXPECT_EQ(before, header) << "the header is the same every way";
    }
}

}  // namespace
}  // namespace snibox
