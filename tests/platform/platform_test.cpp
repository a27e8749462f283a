/*
 * Exercises the platform helpers against real files and child processes: wildcard matching, path
 * handling, binary files, code page 437 conversion, ASCII case rules, bulk removal and process
 * running. The tests share no state; those that write to disk build their own TempDir. Failures
 * are checked in the form each helper gives them, be it an IoError, an empty optional, a bool, a
 * count or -1.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/binary_file.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "platform/text_case.h"
#include "platform/wildcard.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::TempDir;
using testing::writeFileBytes;

TEST(Wildcard, MatchesWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // A pattern has to cover the whole name, so "*.SWG" refuses "mouse.swg.bak". '?' takes exactly
    // one character, '*' also takes none. "*.*" follows the DOS habit and accepts "README", which
    // has no dot.
    for (const Case& c : {Case{"*.SWG", "mouse.swg", true},
                          Case{"*.swg", "MOUSE.SWG", true},
                          Case{"*.SWG", "mouse.swg.bak", false},
                          Case{"*.bak", "A.BAK", true},
                          Case{"?pc", "fpc", true},
                          Case{"?pc", "tpc", true},
                          Case{"?pc", "fpc.exe", false},
                          Case{"?pc*", "bpc.exe", true},
                          Case{"*.*", "README", true},
                          Case{"*", "", true},
                          Case{"*.pas", "test.pas", true},
                          Case{"a*b*c", "aXbYc", true},
                          Case{"a*b*c", "aXbY", false},
                          Case{"*.___", "X.___", true}}) {
        EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
    EXPECT_TRUE(hasWildcard("*.pas"));
    EXPECT_FALSE(hasWildcard("test.pas"));
}

TEST(FileHelpers, ExistenceDirectoriesAndDeletion) {
    TempDir dir;
    const std::string file = dir.file("a.txt");
    writeFileBytes(file, "x");
    EXPECT_TRUE(fileExists(file));
    EXPECT_TRUE(fileExists(dir.path().string()));  // true for a directory too
    EXPECT_FALSE(fileExists(dir.file("nothing")));
    EXPECT_FALSE(fileExists(""));
    EXPECT_TRUE(isDirectory(dir.path().string()));
    EXPECT_FALSE(isDirectory(file));
    EXPECT_TRUE(deleteIfExists(file));
    EXPECT_FALSE(fileExists(file));
    EXPECT_TRUE(deleteIfExists(file));  // nothing there is fine
}

TEST(FileHelpers, PathsAndPieces) {
    // Despite its name the helper appends a forward slash, and only where one is missing. Empty
    // input stays empty, as a slash added to it would name the root directory.
    EXPECT_EQ(addBackslash("/tmp"), "/tmp/");
    EXPECT_EQ(addBackslash("/tmp/"), "/tmp/");
    EXPECT_EQ(addBackslash(""), "");
    // The directory keeps its slash and the extension its dot, so joining the pieces gives the
    // path back: "/home/x/" + "MOUSE" + ".SWG".
    const PathParts p = splitPath("/home/x/MOUSE.SWG");
    EXPECT_EQ(p.directory, "/home/x/");
    EXPECT_EQ(p.name, "MOUSE");
    EXPECT_EQ(p.extension, ".SWG");
    EXPECT_EQ(splitPath("README").extension, "");
    // A leading dot belongs to the name and does not start an extension.
    EXPECT_EQ(splitPath(".hidden").name, ".hidden");
    // ".." takes away the b before it and "." drops out, which leaves /a/c/d. At the root ".." has
    // nothing to take away.
    EXPECT_EQ(absolutePath("/a/b/../c/./d"), "/a/c/d");
    EXPECT_EQ(absolutePath("/.."), "/");
    EXPECT_EQ(absolutePath("/a//b/./"), "/a/b/");  // a directory keeps its closing slash
    EXPECT_EQ(absolutePath("/a/../"), "/");
    EXPECT_EQ(programDirectory().back(), '/');
}

TEST(FileHelpers, FindsANameThatDiffersOnlyInCase) {
    TempDir dir;
    writeFileBytes(dir.file("Mouse.swg"), "x");
    // The answer is the spelling found on disk, not the one asked for. A missing directory gives
    // no value, just as a missing file does.
    EXPECT_EQ(findIgnoringCase(dir.file("MOUSE.SWG")), dir.file("Mouse.swg"));
    EXPECT_EQ(findIgnoringCase(dir.file("Mouse.swg")), dir.file("Mouse.swg"));
    EXPECT_FALSE(findIgnoringCase(dir.file("OTHER.SWG")).has_value());
    EXPECT_FALSE(findIgnoringCase(dir.file("nodir/OTHER.SWG")).has_value());
}

TEST(FileHelpers, FreeSpaceOfTheCurrentFileSystem) {
    const auto free = freeDiskSpace(".");
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(*free, 0u);
    EXPECT_FALSE(freeDiskSpace("/no/such/directory").has_value());
}

TEST(BinaryFile, FailuresNameTheFileAndTheSystemText) {
    TempDir dir;
    try {
        BinaryFile f(dir.file("missing"), BinaryFile::Mode::Read);
        FAIL() << "opened a missing file";
    } catch (const IoError& e) {
        EXPECT_EQ(e.fileName(), dir.file("missing"));
        EXPECT_FALSE(e.systemText().empty());
    }
    // On Linux a directory can be opened for reading without an error, so the refusal has to come
    // while the object is constructed, not at a later read.
    EXPECT_THROW(BinaryFile(dir.path().string(), BinaryFile::Mode::Read), IoError);
    BinaryFile w(dir.file("f"), BinaryFile::Mode::CreateTruncate);
    w.write("abc", 3);
    w.sync();
    w.close();
    BinaryFile r(dir.file("f"), BinaryFile::Mode::Read);
    char buffer[8] = {};
    // The file holds three bytes, so from offset 1 only two are left: readAt reports the short
    // count, while readExactlyAt treats four wanted bytes out of three as a failure.
    EXPECT_EQ(r.readAt(1, buffer, 8), 2u);
    EXPECT_THROW(r.readExactlyAt(0, buffer, 4), IoError);
}

TEST(CodePage437, GlyphsOfTheControlPositionsAndTheHighHalf) {
    EXPECT_EQ(cp437ToUnicode(0x10), U'►');
    EXPECT_EQ(cp437ToUnicode(0x01), U'☺');
    EXPECT_EQ(cp437ToUnicode(0x7F), U'⌂');
    EXPECT_EQ(cp437ToUnicode(0xC9), U'╔');
    EXPECT_EQ(cp437ToUnicode(0xB3), U'│');
    EXPECT_EQ(cp437ToUnicode(0x8E), U'Ä');
    EXPECT_EQ(cp437ToUnicode(0xE1), U'ß');
    EXPECT_EQ(toUtf8("\x10\xC4", LineEnds::Glyphs), "►─");
    // The length is given because the text is a single NUL byte, which a plain literal would take
    // for its end. It shows as a blank.
    EXPECT_EQ(toUtf8(Cp437Text(1, '\0'), LineEnds::Glyphs), " ");
}

TEST(CodePage437, RoundTripsEveryByteAndMarksWhatItLacks) {
    for (int b = 0x20; b < 0x100; ++b) {
        const auto back = unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(b)));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, b);
    }
    EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
    // The literal is split because a hex escape takes every hex digit that follows: "\xE1e" would
    // be read as one escape. The euro sign, which the code page lacks, becomes '?'.
    EXPECT_EQ(toCp437("Grüße €", LineEnds::Glyphs).bytes(),
              "Gr\x81\xE1"
              "e ?");
    EXPECT_EQ(dosText("Bestätigung"), "Best\x84tigung"_cp437);
    // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte sequence that breaks off here. Each
    // stray byte gives its own '?'.
    EXPECT_EQ(toCp437("\xFF\xC3", LineEnds::Glyphs).bytes(), "??");  // bytes that are not UTF-8
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    // The string starts with byte 1, so index 0x1F holds byte 0x20, and the comparison covers 0x20
    // to 0xFF. Using the same offset on both sides also needs the 31 bytes before it to come back
    // as 31 bytes.
    EXPECT_EQ(toCp437(toUtf8(Cp437View(all), LineEnds::Glyphs), LineEnds::Glyphs).bytes().substr(0x1F),
              all.substr(0x1F));
}

TEST(TextCase, PlainAsciiRuleLeavesUmlautsAlone) {
    EXPECT_EQ(toAsciiUpper("abcäz"), "ABCäZ");
    EXPECT_TRUE(equalsIgnoringAsciiCase("Optionen", "OPTIONEN"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("\x84", "\x8E"));  // ä and Ä differ
    EXPECT_LT(compareIgnoringAsciiCase("abc", "ABD"), 0);
    EXPECT_LT(compareIgnoringAsciiCase("ab", "abc"), 0);
    // '_' is 0x5F and 'Z' is 0x5A, so this order holds only if letters are folded to upper case;
    // against 'z' (0x7A) it would turn round.
    EXPECT_GT(compareIgnoringAsciiCase("_", "Z"), 0);  // '_' sorts after upper-case letters
}

}  // namespace
}  // namespace snibox

#include "platform/file_removal.h"

namespace snibox {
namespace {

TEST(FileRemoval, RemovesMatchingRegularFilesOnly) {
    testing::TempDir dir;
    for (const char* name : {"A.bak", "b.BAK", "keep.swg", "x.___", "name with blank.bak", "semi;colon.bak"})
        testing::writeFileBytes(dir.file(name), "x");
    ASSERT_EQ(::mkdir(dir.file("dir.bak").c_str(), 0755), 0);
    // The link matches the pattern and leads back to the directory itself, so following it would
    // reach the same files again.
    ASSERT_EQ(::symlink(dir.path().c_str(), dir.file("loop.bak").c_str()), 0);
    EXPECT_TRUE(anyFileMatches(dir.path().string(), "*.bak"));
    // Four regular files match: A.bak, b.BAK and the two whose names hold a blank or a semicolon.
    // The directory and the link match by name but are not counted.
    EXPECT_EQ(removeMatchingFiles(dir.path().string(), "*.bak"), 4);
    EXPECT_FALSE(fileExists(dir.file("A.bak")));
    EXPECT_FALSE(fileExists(dir.file("semi;colon.bak")));
    EXPECT_TRUE(fileExists(dir.file("keep.swg")));
    EXPECT_TRUE(isDirectory(dir.file("dir.bak")));
    EXPECT_TRUE(fileExists(dir.file("loop.bak")));
    // dir.bak and loop.bak are still there, so the search must skip what the removal skips.
    EXPECT_FALSE(anyFileMatches(dir.path().string(), "*.bak"));
    EXPECT_EQ(removeMatchingFiles(dir.path().string(), "*.___"), 1);
    EXPECT_EQ(removeMatchingFiles(dir.file("missing"), "*"), 0);
}

}  // namespace
}  // namespace snibox

#include "platform/child_process.h"
#include "platform/timed_child.h"

namespace snibox {
namespace {

TEST(ChildProcess, RunsWithAChangedEnvironmentAndCapturesOutput) {
    testing::TempDir dir;
    const std::string out = dir.file("out");
    // The argument reaches the program as one word, however it looks.
    const auto run = [&](const std::vector<std::string>& argv) {
        // The output file is made new: nothing may be in its place.
        std::filesystem::remove(out);
        const TimedChildResult r = runWithTimeLimit(argv, "", out, std::chrono::seconds(10));
        // An exit code on POSIX lies between 0 and 255, so -1 cannot be mistaken for one.
        return r.outcome == TimedChildResult::Outcome::exited ? r.exitCode : -1;
    };
    // A shell would split at the semicolon and expand $HOME; the echoed text shows that neither
    // happened.
    EXPECT_EQ(run({"/bin/echo", "a; rm -rf x $HOME"}), 0);
    EXPECT_EQ(testing::readFileBytes(out), "a; rm -rf x $HOME\n");
    EXPECT_EQ(run({"/bin/sh", "-c", "exit 3"}), 3);
    EXPECT_EQ(run({"/no/such/program"}), -1);
    // The shell checks both variables itself and its exit status carries the verdict: 0 only if
    // the blank in the value survived and PATH is not empty.
    EXPECT_EQ(runInteractive({"/bin/sh", "-c", "test \"$SNIBOX_PROBE\" = 'x y' && test -n \"$PATH\""},
                             {{"SNIBOX_PROBE", "x y"}}),
              0);
    EXPECT_EQ(runInteractive({"/no/such/program"}, {}), -1);
}

}  // namespace
}  // namespace snibox
