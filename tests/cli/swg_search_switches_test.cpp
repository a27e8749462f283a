// swg search as grep users know it: whole words, counts, matching lines with context,
// the author and subject fields, subdirectories and JSON; without the switches the hits
// stay the program's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli/swg_run.h"
#include "support/temp_dir.h"

namespace {

using snibox::testing::readFileBytes;
using snibox::testing::swg;
using snibox::testing::SwgRun;
using snibox::testing::TempDir;
using snibox::testing::writeFileBytes;

// Builds one archive of three entries, runs the built swg search on it and compares output and
// exit code with what is expected. Entries 1 and 2 come from create and take their file names
// without extension as subjects. Entry 3 comes from add, which reads author and subject out of the
// text. Each test makes its own SearchFixture, so a test may put further files beside the archive.
// The member dir must stay declared before archive, whose initializer uses it.
struct SearchFixture {
    TempDir dir;
    std::string archive = dir.file("A.SWG");
    SearchFixture() {
        writeFileBytes(dir.file("1.pas"), "program Maus;\r\n{ mouse driver }\r\nbegin\r\nend.\r\n");
        writeFileBytes(dir.file("2.pas"), "program Mice;\r\nvar\r\n  mousehole: Integer;\r\nbegin\r\nend.\r\n");
        writeFileBytes(dir.file("3.pas"),
                       "Absender   : Erika Muster\r\nBetreff    : Grüße\r\n\r\nprogram K;\r\n{ a MOUSE }\r\n");
        EXPECT_EQ(
            swg("create " + archive + " --subject T " + dir.file("1.pas") + " " + dir.file("2.pas"), dir).exitCode, 0);
        // The text of 3.pas begins with Absender and Betreff lines. With --auto-header they become
        // the author Erika Muster and the subject Grüße, which the --author and --subject cases
        // and the ":3: Grüße" hits depend on.
        EXPECT_EQ(swg("add " + archive + " --auto-header " + dir.file("3.pas"), dir).exitCode, 0);
    }
    SwgRun search(const std::string& arguments) { return swg("search " + arguments, dir); }
};

TEST(SwgSearchSwitches, WordsFieldsCountsAndLines) {
    SearchFixture f;
    const std::string& a = f.archive;
    const struct {
        std::string arguments, out;
        int exitCode;
    } cases[] = {
        {"mouse " + a, a + ":1: 1\n" + a + ":2: 2\n" + a + ":3: Grüße\n", 0},
        {"mouse -w " + a, a + ":1: 1\n" + a + ":3: Grüße\n", 0},
        {"mouse -c " + a, a + ":3\n", 0},
        {"mouse -w -c " + a, a + ":2\n", 0},
        {"mouse --author erika " + a, a + ":3: Grüße\n", 0},
        {"mouse --subject grü " + a, a + ":3: Grüße\n", 0},
        {"mouse --author nobody " + a, "", 1},
        {"mouse -n " + a,
         a + ":1:2:{ mouse driver }\n" + a + ":2:3:  mousehole: Integer;\n" + a + ":3:5:{ a MOUSE }\n",
         0},
        {"mouse -n -w -C 1 " + a,
         a + ":1-1-program Maus;\n" + a + ":1:2:{ mouse driver }\n" + a + ":1-3-begin\n" + a + ":3-4-program K;\n" + a +
             ":3:5:{ a MOUSE }\n",
         0},
        {"Grüße -n " + a, a + ":3:2:Betreff    : Grüße\n", 0},
    };
    for (const auto& c : cases) {
        const SwgRun run = f.search(c.arguments);
        EXPECT_EQ(run.out, c.out) << c.arguments;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.err;
    }
}

TEST(SwgSearchSwitches, SubdirectoriesJsonAndTheResultArchive) {
    SearchFixture f;
    std::filesystem::create_directories(f.dir.path() / "tief" / "unten");
    std::filesystem::copy_file(f.archive, f.dir.file("tief/unten/B.SWG"));
    EXPECT_EQ(f.search("mouse -c " + f.dir.file("tief")).out, "");
    // The hit is named by the directory as given plus the path below it, here two levels down.
    EXPECT_EQ(f.search("mouse -c -r " + f.dir.file("tief")).out, f.dir.file("tief") + "/unten/B.SWG:3\n");

    const SwgRun json = f.search("mouse -w -n --json " + f.archive);
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_NE(
        json.out.find("{\n  \"text\": \"MOUSE\",\n  \"hits\": [\n    {\n      \"archive\": \"" + f.archive +
                      "\",\n      \"number\": 1,\n      \"subject\": \"1\",\n      \"author\": \"\",\n      "
                      "\"lines\": [\n        {\n          \"line\": 2,\n          \"text\": \"{ mouse driver }\"\n"),
        std::string::npos)
        << json.out;
    // Only the start and the end of the JSON are compared. The count is 2 because -w leaves
    // entries 1 and 3.
    const std::string end = "  ],\n  \"count\": 2\n}\n";
    EXPECT_EQ(json.out.substr(json.out.size() - end.size()), end);

    // The result archive holds the program's hits only; refinements are refused with it.
    const SwgRun refused = f.search("mouse -w " + f.archive + " --out " + f.dir.file("!R.SWG"));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("--out writes the program's search only"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("!R.SWG")));
}

// swg speaks English: an archive it cannot read is skipped with the reason in English,
// the hits of the others are printed, and the exit says that something was left out.
TEST(SwgSearchSwitches, AnArchiveThatCannotBeReadIsSkippedWithTheReasonInEnglish) {
    SearchFixture f;
    const std::string dangling = f.dir.file("D.SWG");  // a link to a file that is gone
    const std::string fifo = f.dir.file("P.SWG");
    std::filesystem::create_symlink(f.dir.file("weg.SWG"), dangling);
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the search. It
    // has to be recognised by its file type first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const SwgRun run = f.search("mouse -c " + f.archive + " " + dangling + " " + fifo);
    // The skipped files decide the exit code: it is 2 although the readable archive gave hits.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, f.archive + ":3\n");
    EXPECT_NE(run.err.find(dangling + ": No such file or directory (skipped)"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(fifo + ": not an ordinary file (skipped)"), std::string::npos) << run.err;
}

}  // namespace
