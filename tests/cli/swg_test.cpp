// swg as a user runs it: the real binary, real files, exit codes and output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "cli/swg_run.h"
#include "support/temp_dir.h"

namespace {

using snibox::testing::readFileBytes;
using snibox::testing::sharedFixture;
using snibox::testing::swg;
using snibox::testing::SwgRun;
using snibox::testing::TempDir;
using snibox::testing::writeFileBytes;

// Runs the built swg one command at a time in a fresh temporary directory and judges it by exit
// code, output and the files it leaves. The codec is held to fixed byte streams, which hex turns
// into text so that a mismatch can be read. In these tests exit code 0 means done, 1 that verify
// found a bad entry, and 2 that the command could not be carried out. Later steps of a test often
// use files written by earlier ones, so those earlier runs are checked with ASSERT.
std::string hex(const std::string& bytes) {
    std::string out;
    char piece[4];
    for (const char byte : bytes) {
        // Where char is signed, a byte such as F6 would be widened to FFFFFFF6 and cut off in the
        // four-character buffer. As an unsigned value it gives two digits, a blank and the closing
        // null, which just fit.
        const auto c = static_cast<unsigned char>(byte);
        std::snprintf(piece, sizeof piece, "%02X ", c);
        out += piece;
    }
    // Drops the blank after the last byte. Calling pop_back on an empty string is undefined, hence
    // the check.
    if (!out.empty()) out.pop_back();
    return out;
}

TEST(Swg, CodecGivesTheKnownStreamsAndDecodesThemBack) {
    TempDir dir;
    struct Case {
        std::string text;
        std::string stream;
    };
    // The texts cover a short one without repeats and long runs: 76 letters pack into 6 bytes and
    // 400 blanks into 15. Decoding is told the length of the text, for example 3 for "abc".
    for (const Case& c : {Case{"abc", "F6 FB BD E0"},
                          Case{std::string(76, 'a'), "F6 FB 40 13 00 00"},
                          Case{std::string(400, ' '), "C5 1D E2 80 70 80 31 00 2F 00 60 00 B1 00 00"},
                          Case{"   ", "8C 1D 80"}}) {
        writeFileBytes(dir.file("in"), c.text);
        ASSERT_EQ(swg("codec encode " + dir.file("in") + " " + dir.file("packed"), dir).exitCode, 0);
        EXPECT_EQ(hex(readFileBytes(dir.file("packed"))), c.stream);
        ASSERT_EQ(
            swg("codec decode " + dir.file("packed") + " " + dir.file("out") + " " + std::to_string(c.text.size()), dir)
                .exitCode,
            0);
        EXPECT_EQ(readFileBytes(dir.file("out")), c.text);
    }
}

TEST(Swg, CrcPrintsFourHexDigits) {
    TempDir dir;
    // The digits 1 to 9 are the customary check input for a CRC. The empty file shows the value
    // before any byte is taken in, printed with its leading zeros.
    writeFileBytes(dir.file("digits"), "123456789");
    EXPECT_EQ(swg("crc " + dir.file("digits"), dir).out, "BB3D\n");
    writeFileBytes(dir.file("empty"), "");
    EXPECT_EQ(swg("crc " + dir.file("empty"), dir).out, "0000\n");
}

TEST(Swg, VerifyFindsGoodArchivesGoodAndNamesTheBadEntry) {
    TempDir dir;
    const std::string mouse = sharedFixture("swag-collection/MOUSE.SWG");
    SwgRun good = swg("verify " + mouse, dir);
    EXPECT_EQ(good.exitCode, 0);
    // The blank before the 0 matters: without it "10 bad" would match too.
    EXPECT_NE(good.out.find(" 0 bad"), std::string::npos);

    std::string bytes = readFileBytes(mouse);
    // The exclusive or changes the byte whatever its value was. Only the copy in memory is
    // altered, the shared fixture stays as it is.
    bytes[300] = static_cast<char>(bytes[300] ^ 0x55);  // inside entry 1's packed data
    writeFileBytes(dir.file("BAD.SWG"), bytes);
    SwgRun bad = swg("verify " + dir.file("BAD.SWG"), dir);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.out.find("entry 1 "), std::string::npos) << bad.out;

    SwgRun missing = swg("verify " + dir.file("NONE.SWG"), dir);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_FALSE(missing.err.empty());

    // Cut after 100 bytes, the file ends before the altered byte 300, so it is refused for its
    // length alone.
    writeFileBytes(dir.file("SHORT.SWG"), bytes.substr(0, 100));
    EXPECT_EQ(swg("list " + dir.file("SHORT.SWG"), dir).exitCode, 2);
}

TEST(Swg, CreateListAndShowRoundTrip) {
    TempDir dir;
    // The bytes 81 and E1 are ü and ß in code page 437. The literal is split before the "e"
    // because a hex escape would otherwise take it in as another digit. The text ends with a
    // Ctrl-Z.
    const std::string text =
        "program Hallo;\r\nbegin\r\n  WriteLn('Gr\x81\xE1"
        "e');\r\nend.\r\n\x1a";
    writeFileBytes(dir.file("HALLO.PAS"), text);
    writeFileBytes(dir.file("LEER.PAS"), "");
    SwgRun created = swg(
        "create " + dir.file("T.SWG") + " --subject 'Test-Thema' " + dir.file("HALLO.PAS") + " " + dir.file("LEER.PAS"),
        dir);
    ASSERT_EQ(created.exitCode, 0) << created.err;
    SwgRun list = swg("list " + dir.file("T.SWG"), dir);
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.out.find("Test-Thema"), std::string::npos);
    EXPECT_NE(list.out.find("    1       HALLO"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("(03:00)"), std::string::npos);
    SwgRun show = swg("show " + dir.file("T.SWG") + " 1 --raw", dir);
    EXPECT_EQ(show.exitCode, 0);
    // show prints the header before the text, so only the end is compared. The size check keeps
    // the subtraction in the next line from wrapping around.
    ASSERT_GE(show.out.size(), text.size());
    EXPECT_EQ(show.out.substr(show.out.size() - text.size()), text);
    // The same text as UTF-8 with LF and without the Ctrl-Z. The two line ends in front pin the
    // blank line between header and text.
    const std::string utf8 = "\n\nprogram Hallo;\nbegin\n  WriteLn('Grüße');\nend.\n";
    show = swg("show " + dir.file("T.SWG") + " 1", dir);
    ASSERT_GE(show.out.size(), utf8.size());
    EXPECT_EQ(show.out.substr(show.out.size() - utf8.size()), utf8);
    // The archive holds two entries, so 3 is the first number past the end.
    EXPECT_EQ(swg("show " + dir.file("T.SWG") + " 3", dir).exitCode, 2);
    EXPECT_EQ(swg("verify " + dir.file("T.SWG"), dir).exitCode, 0);
}

// File names are UTF-8, the header code page 437: the subject and source of a created
// entry read back as the names were.
TEST(Swg, CreateTakesUtf8FileNamesIntoTheHeader) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("Quellen-ä"));
    const std::string source = dir.file("Quellen-ä/Übung.PAS");
    writeFileBytes(source, "program Uebung;\r\nbegin\r\nend.\r\n");
    ASSERT_EQ(swg("create " + dir.file("U.SWG") + " --subject Namen '" + source + "'", dir).exitCode, 0);
    const SwgRun list = swg("list " + dir.file("U.SWG"), dir);
    EXPECT_NE(list.out.find("    1       Übung"), std::string::npos) << list.out;
    const SwgRun show = swg("show " + dir.file("U.SWG") + " 1", dir);
    EXPECT_NE(show.out.find(source), std::string::npos) << show.out;
}

TEST(Swg, CreateReplacesAnArchiveOnlyWhenTheNewOneIsComplete) {
    TempDir dir;
    writeFileBytes(dir.file("A.PAS"), "program A;\r\n");
    ASSERT_EQ(swg("create " + dir.file("T.SWG") + " --subject Alt " + dir.file("A.PAS"), dir).exitCode, 0);
    const std::string first = readFileBytes(dir.file("T.SWG"));
    // A directory in the way of the temporary file: refused, the archive as it was.
    std::filesystem::create_directory(dir.file("T.SWG.$$$"));
    SwgRun refused = swg("create " + dir.file("T.SWG") + " --subject Neu --force " + dir.file("A.PAS"), dir);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("T.SWG.$$$"), std::string::npos) << refused.err;
    EXPECT_EQ(readFileBytes(dir.file("T.SWG")), first);
    // With the directory gone the same command goes through, which shows that it alone was the
    // obstacle.
    std::filesystem::remove(dir.file("T.SWG.$$$"));
    ASSERT_EQ(swg("create " + dir.file("T.SWG") + " --subject Neu --force " + dir.file("A.PAS"), dir).exitCode, 0);
    EXPECT_NE(swg("list " + dir.file("T.SWG"), dir).out.find("Neu"), std::string::npos);
    // The replaced archive is kept under the .bak extension, which takes the place of .SWG and is
    // not appended to it.
    EXPECT_EQ(readFileBytes(dir.file("T.bak")), first);
    EXPECT_FALSE(std::filesystem::exists(dir.file("T.SWG.$$$")));
}

TEST(Swg, UsageHelpAndBench) {
    TempDir dir;
    EXPECT_EQ(swg("", dir).exitCode, 2);
    SwgRun help = swg("--help", dir);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("verify ARCHIVE"), std::string::npos);
    EXPECT_EQ(swg("frobnicate", dir).exitCode, 2);
    EXPECT_EQ(swg("codec decode a b notanumber", dir).exitCode, 2);
    const std::string packet = sharedFixture("swag-packets/MOUSE/0005.PAS");
    SwgRun bench = swg("bench " + packet, dir);
    EXPECT_EQ(bench.exitCode, 0);
    // The speeds differ from run to run, so only the words around them are checked.
    EXPECT_NE(bench.out.find(": encode "), std::string::npos);
    EXPECT_NE(bench.out.find(" MB/s, decode "), std::string::npos);
}

}  // namespace
