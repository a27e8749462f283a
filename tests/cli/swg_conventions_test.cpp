// swg's conventions for scripts: --version, help per command, unknown options that name
// themselves, English labels, and JSON output of list and verify.
#include <gtest/gtest.h>

#include "cli/swg_run.h"
#include "support/temp_dir.h"

namespace {

using snibox::testing::readFileBytes;
using snibox::testing::sharedFixture;
using snibox::testing::swg;
using snibox::testing::SwgRun;
using snibox::testing::TempDir;
using snibox::testing::writeFileBytes;

// Runs swg the way a script would and pins what a script relies on: exit codes, the wording of
// errors, what goes to which output stream, and the layout of the JSON. Success exits with 0, and
// the refusals tested here exit with 2. Listing, verifying and option errors use the shared
// MOUSE.SWG fixture directly, while tests that need an archive of their own build one with swg
// create in a temporary directory.
TEST(SwgConventions, VersionAndHelpOfOneCommandExitZero) {
    TempDir dir;
    const SwgRun version = swg("--version", dir);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "swg 3.00 (Snibox)\n");
    for (const char* command : {"list",
                                "show",
                                "verify",
                                "create",
                                "copy",
                                "add",
                                "codec",
                                "crc",
                                "bench",
                                "extract",
                                "search",
                                "export",
                                "import"}) {
        // Both spellings have to print the same text, so the checks on help.out below hold for the
        // dashed form too.
        const SwgRun help = swg(std::string("help ") + command, dir);
        const SwgRun dashed = swg(std::string(command) + " --help", dir);
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_EQ(dashed.exitCode, 0) << command;
        EXPECT_EQ(help.out, dashed.out) << command;
        // Position 0 means the output starts with the usage line, and the blank after the command
        // makes sure the whole name is matched.
        EXPECT_EQ(help.out.find(std::string("Usage: swg ") + command + " "), 0u) << help.out;
        // That command's usage only.
        EXPECT_EQ(help.out.find("Exit codes"), std::string::npos) << command;
        // Searching from position 1 skips the usage line at the start, so a hit would be a second
        // one.
        EXPECT_EQ(help.out.find("Usage:", 1), std::string::npos) << command;
    }
    const SwgRun unknown = swg("help frobnicate", dir);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err, "swg: help: unknown command 'frobnicate'\n");
}

TEST(SwgConventions, UnknownOptionsNameThemselves) {
    TempDir dir;
    const std::string mouse = sharedFixture("swag-collection/MOUSE.SWG");
    const struct {
        std::string arguments, message;
    } cases[] = {
        {"list --bogus " + mouse, "swg: list: unknown option --bogus\n"},
        {"show " + mouse + " 1 -x", "swg: show: unknown option -x\n"},
        {"search mouse " + mouse + " --everywhere", "swg: search: unknown option --everywhere\n"},
        {"extract " + mouse + " --all --utf-8", "swg: extract: unknown option --utf-8\n"},
    };
    // The bad option stands before, between or after the other arguments and is found in each
    // place. --utf-8 is refused although --utf8 exists, so a near miss is not accepted. Only the
    // start of the error output is compared, which lets more text follow, but standard output has
    // to stay empty.
    for (const auto& c : cases) {
        const SwgRun run = swg(c.arguments, dir);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.arguments;
    }
    // A value is no option, even when it starts with "-"; a negative entry number gets its own word.
    writeFileBytes(dir.file("A.PAS"), "program A;\r\n");
    // The word after --subject is taken as its value before it could be looked at as an option.
    EXPECT_EQ(swg("create " + dir.file("T.SWG") + " --subject -Minus- " + dir.file("A.PAS"), dir).exitCode, 0);
    const SwgRun negative = swg("show " + mouse + " -1", dir);
    EXPECT_EQ(negative.exitCode, 2);
    EXPECT_EQ(negative.err.find("unknown option"), std::string::npos) << negative.err;
}

TEST(SwgConventions, ListAndVerifyAsJson) {
    TempDir dir;
    const std::string mouse = sharedFixture("swag-collection/MOUSE.SWG");
    const SwgRun list = swg("list --json " + mouse, dir);
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // Matching at position 0 shows that nothing is printed ahead of the JSON, which would break a
    // parser.
    EXPECT_EQ(list.out.find("{\n  \"archive\": \"" + mouse + "\",\n  \"subject\": \"RODENT MANAGMENT ROUTINES\",\n"),
              0u)
        << list.out;
    // One unbroken string pins the order of the fields and their indentation. Flags, sizes and CRC
    // are bare numbers, the date is a quoted string.
    EXPECT_NE(
        list.out.find("      \"number\": 2,\n      \"subject\": \"MOUSPIC2.PAS\",\n      \"author\": \"SWAG SUPPORT "
                      "TEAM\",\n      \"keys\": \"MOUSPIC\",\n      \"source\": \"0002.PAS\",\n      \"date\": "
                      "\"28.05.93 (13:52)\",\n      \"flags\": 0,\n      \"method\": \"-sw1-\",\n      "
                      "\"packedSize\": 726,\n      \"unpackedSize\": 1266,\n      \"crc\": 37847\n"),
        std::string::npos)
        << list.out;
    // The last six characters close the list and the object and end the line.
    EXPECT_EQ(list.out.substr(list.out.size() - 6), "  ]\n}\n");

    writeFileBytes(dir.file("BAD.SWG"), "kein Archiv");
    // The bad archive does not stop the report: the good one is still listed as ok, and the exit
    // code speaks for the whole run.
    const SwgRun verify = swg("verify --json " + mouse + " " + dir.file("BAD.SWG"), dir);
    EXPECT_EQ(verify.exitCode, 2);
    EXPECT_NE(verify.out.find("\"archive\": \"" + mouse +
                              "\",\n      \"ok\": true,\n      \"entries\": 48,\n      "
                              "\"bad\": []"),
              std::string::npos)
        << verify.out;
    EXPECT_NE(verify.out.find("\"ok\": false,\n      \"error\": \"" + dir.file("BAD.SWG") + ": too short"),
              std::string::npos)
        << verify.out;
}

TEST(SwgConventions, ExtractUtf8WritesLinuxTexts) {
    TempDir dir;
    // The e is written as \x65 because a hex escape takes in every hex digit that follows, so a
    // plain e would become part of \xE1. The closing 1A is the DOS end-of-file mark, which the
    // extracted file must not contain.
    writeFileBytes(dir.file("A.PAS"), "program Hallo; { Gr\x81\xE1\x65 }\r\nbegin\r\nend.\r\n\x1A");
    ASSERT_EQ(swg("create " + dir.file("T.SWG") + " --subject T " + dir.file("A.PAS"), dir).exitCode, 0);
    ASSERT_EQ(swg("extract " + dir.file("T.SWG") + " 1 --no-header --dir " + dir.path().string(), dir).exitCode, 0);
    // The name comes from the program line, not from A.PAS, under which the text was added.
    EXPECT_EQ(readFileBytes(dir.file("Hallo.pas")), "program Hallo; { Gr\x81\xE1\x65 }\r\nbegin\r\nend.\r\n");
    // --force is given because Hallo.pas is already there from the first extraction. Without
    // --no-header the file now starts with a comment about its origin.
    ASSERT_EQ(swg("extract " + dir.file("T.SWG") + " 1 --utf8 --force --dir " + dir.path().string(), dir).exitCode, 0);
    const std::string utf8 = readFileBytes(dir.file("Hallo.pas"));
    EXPECT_EQ(utf8.find("\r"), std::string::npos);
    EXPECT_NE(utf8.find("{ Snibox Version 3.00 extrahierte Eintrag Nummer 1"), std::string::npos) << utf8;
    const std::string text = "\nprogram Hallo; { Grüße }\nbegin\nend.\n";
    // Only the end is compared, since the header comes first; the leading line feed makes sure the
    // program line starts a line of its own.
    EXPECT_EQ(utf8.substr(utf8.size() - text.size()), text);
}

}  // namespace
