// swg add on real archives: new entries at the end, the header rules, the backup, and
// refusals that leave the archive untouched.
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

// Runs swg add on a private copy of the MOUSE.SWG fixture and reads the outcome back through show,
// verify and the raw file bytes. AddFixture declares dir before archive because the path is built
// from it, and its constructor then writes the copy. The bytes kept in original serve as the
// reference for the backup and for an archive that must not change. Within a test the adds build
// on each other, so the entry numbers expected later depend on the earlier runs.
struct AddFixture {
    TempDir dir;
    std::string archive = dir.file("MOUSE.SWG");
    std::string original = readFileBytes(sharedFixture("swag-collection/MOUSE.SWG"));
    AddFixture() { writeFileBytes(archive, original); }
    SwgRun add(const std::string& arguments) { return swg("add '" + archive + "' " + arguments, dir); }
    SwgRun show(int n) { return swg("show '" + archive + "' " + std::to_string(n), dir); }
};

TEST(SwgAdd, AppendsTheFilesWithTheirHeadersAndKeepsTheBackup) {
    AddFixture f;
    // The sender line carries the name twice and the subject has two reply prefixes. With
    // --auto-header the author has to be the name in brackets, both prefixes have to go, and the
    // keys are made from the subject that is left.
    writeFileBytes(f.dir.file("warten.pas"),
                   "Absender   : Doe, John - Systems Group (John Doe)\r\nBetreff    : Re: Re: Fast sorting routine\r\n"
                   "\r\nprogram Sort;\r\n");
    writeFileBytes(f.dir.file("hallo.pas"), "program Hallo;\r\nbegin\r\nend.\r\n");
    const SwgRun added = f.add("--auto-header " + f.dir.file("warten.pas"));
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out, f.archive + ": 1 entries added, 49 in all\n");
    // Checked before the later adds, while original is still the state just before the latest
    // change.
    EXPECT_EQ(readFileBytes(f.dir.file("MOUSE.bak")), f.original);

    // The fixture holds 48 entries, so the first one added is number 49.
    const SwgRun shown = f.show(49);
    EXPECT_NE(shown.out.find("Subject:   Fast sorting routine\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Author:    John Doe\n"), std::string::npos);
    EXPECT_NE(shown.out.find("Keys:      FAST,SORTING,ROUTINE\n"), std::string::npos);
    EXPECT_NE(shown.out.find("Source:    " + f.dir.file("warten.pas") + "\n"), std::string::npos);
    EXPECT_NE(shown.out.find("(03:00)"), std::string::npos);
    EXPECT_NE(shown.out.find("\nprogram Sort;"), std::string::npos);

    // Options give the header; typed keys follow the key rule; several files at once.
    ASSERT_EQ(f.add("--subject 'Grüße an alle' --author Ich --keys 'mouse, vga; Grafik 3D ÜBER über' " +
                    f.dir.file("hallo.pas") + " " + f.dir.file("hallo.pas"))
                  .exitCode,
              0);
    // Naming one file twice gives two entries, and one set of options fills both headers. Of the
    // typed keys, vga and 3D drop out as too short, while the repeated ÜBER stays.
    for (int n : {50, 51}) {
        const SwgRun s = f.show(n);
        EXPECT_NE(s.out.find("Subject:   Grüße an alle\n"), std::string::npos) << s.out;
        EXPECT_NE(s.out.find("Author:    Ich\n"), std::string::npos);
        EXPECT_NE(s.out.find("Keys:      MOUSE,GRAFIK,ÜBER,ÜBER\n"), std::string::npos);
        EXPECT_NE(s.out.find("Flags:          \n"), std::string::npos);  // no "+" once saved
    }
    // Without options the header record's start values apply.
    ASSERT_EQ(f.add(f.dir.file("hallo.pas")).exitCode, 0);
    // Every add is a run of its own, so the subject, author and keys given before do not carry
    // over.
    EXPECT_NE(f.show(52).out.find("Subject:   My best piece of code\nAuthor:    Quirlbach\nKeys:      \n"),
              std::string::npos);

    // 48 from the fixture plus 1, 2 and 1 added make 52; verify also covers the old entries.
    const SwgRun verified = swg("verify '" + f.archive + "'", f.dir);
    EXPECT_EQ(verified.exitCode, 0) << verified.out;
    EXPECT_NE(verified.out.find("52 entries, 0 bad"), std::string::npos);
}

TEST(SwgAdd, RefusesAndLeavesTheArchiveUntouched) {
    AddFixture f;
    writeFileBytes(f.dir.file("ok.pas"), "program Ok;\r\n");
    writeFileBytes(f.dir.file("big.pas"), std::string(64001, 'x'));
    writeFileBytes(f.dir.file("full.pas"), std::string(64000, 'x'));
    const struct {
        std::string arguments, message;
        int exitCode;
    } cases[] = {
        {f.dir.file("ok.pas") + " " + f.dir.file("big.pas"), "big.pas: larger than 64000 bytes", 2},
        {f.dir.file("fehlt.pas"), "fehlt.pas: No such file or directory", 2},
        {f.dir.path().string(), "Is a directory", 2},
        {"", "add needs ARCHIVE FILE...", 2},
        {"--subject", "add needs ARCHIVE FILE...", 2},
        {"--bunt " + f.dir.file("ok.pas"), "swg: add: unknown option --bunt", 2},
    };
    // In the first case the good file comes before the oversized one, so the command must be all
    // or nothing: ok.pas may not be added before big.pas is refused. A lone --subject has neither
    // value nor file and ends in the usage message. The cases share one archive, which works
    // because each has to leave it as it was and leave no backup behind.
    for (const auto& c : cases) {
        const SwgRun run = f.add(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(readFileBytes(f.archive), f.original) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("MOUSE.bak"))) << c.arguments;
    }
    // The source file exists here, so the refusal comes from the archive name alone: add does not
    // create a missing archive.
    const SwgRun missing = swg("add '" + f.dir.file("NEIN.SWG") + "' " + f.dir.file("ok.pas"), f.dir);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("no such archive"), std::string::npos);

    // Exactly 64000 bytes are taken.
    ASSERT_EQ(f.add(f.dir.file("full.pas")).exitCode, 0);
    // Number 49 again, which holds only if none of the refused runs added an entry.
    EXPECT_NE(f.show(49).out.find("Unpacked:  64000\n"), std::string::npos);
}

}  // namespace

namespace {

// Linux texts are converted as Ins converts them; code page 437 files stay bytes.
TEST(SwgAdd, Utf8FilesWithLfBecomeCodePage437WithCrLf) {
    AddFixture f;
    // ß exists in code page 437 as E1, the euro sign does not and turns into "?", and each LF
    // becomes CR LF.
    writeFileBytes(f.dir.file("utf8.pas"), "program Gruß; { 5 € }\nend.\n");
    // E1 followed by ";" is not valid UTF-8; these bytes have to come back unchanged.
    writeFileBytes(f.dir.file("dos.pas"), "program Gru\xE1;\r\nend.\r\n");
    const SwgRun added = f.add(f.dir.file("utf8.pas") + " " + f.dir.file("dos.pas"));
    ASSERT_EQ(added.exitCode, 0) << added.err;
    // The whole error output is compared, so dos.pas must cause no notice. A replaced character is
    // reported but does not fail the run.
    EXPECT_EQ(added.err, "swg: " + f.dir.file("utf8.pas") + ": 1 character not in code page 437 became \"?\"\n");
    // show prints its header, then a blank line, then the text; cutting after the first blank line
    // leaves the entry's bytes.
    auto raw = [&](int n) {
        const std::string out = swg("show " + f.archive + " " + std::to_string(n) + " --raw", f.dir).out;
        return out.substr(out.find("\n\n") + 2);
    };
    EXPECT_EQ(raw(49), "program Gru\xE1; { 5 ? }\r\nend.\r\n");
    EXPECT_EQ(raw(50), "program Gru\xE1;\r\nend.\r\n");

    // create has to convert the same way as add: ä and LF become 84 0D 0A.
    writeFileBytes(f.dir.file("T.PAS"), "ä\n");
    ASSERT_EQ(swg("create " + f.dir.file("T.SWG") + " --subject T " + f.dir.file("T.PAS"), f.dir).exitCode, 0);
    const std::string created = swg("show " + f.dir.file("T.SWG") + " 1 --raw", f.dir).out;
    EXPECT_EQ(created.substr(created.find("\n\n") + 2), "\x84\r\n");
}

}  // namespace
