// swg export and import: an archive as a folder of UTF-8 files and index.json, and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <thread>

#include "cli/crafted_archive.h"
#include "cli/swg_run.h"
#include "support/temp_dir.h"

namespace {

using snibox::Cp437View;
using snibox::testing::craftedArchive;
using snibox::testing::CraftedEntry;
using snibox::testing::readFileBytes;
using snibox::testing::sharedFixture;
using snibox::testing::storedEntry;
using snibox::testing::swg;
using snibox::testing::SwgRun;
using snibox::testing::TempDir;
using snibox::testing::writeFileBytes;

// Export then import gives back the archive byte for byte: every archive of the collection,
// several at a time.
TEST(SwgFolder, ExportThenImportGivesEveryArchiveOfTheCollectionBack) {
    TempDir dir;
    std::vector<std::filesystem::path> archives;
    for (const auto& e : std::filesystem::directory_iterator(sharedFixture("swag-collection")))
        if (e.path().extension() == ".SWG") archives.push_back(e.path());
    std::sort(archives.begin(), archives.end());
    // A missing or thinned collection must fail here; with no archives the loop below would check
    // nothing and pass.
    ASSERT_GE(archives.size(), 50u);
    // Runs on several threads at once, so each job builds its folder, archive and error file from
    // its own archive's name. It returns the complaint, empty when all is well, and leaves the
    // expectation to the main thread.
    auto roundTrip = [&](const std::filesystem::path& archive) -> std::string {
        const std::string name = archive.stem().string();
        const std::string folder = dir.file(name), back = dir.file(name + ".SWG");
        const SwgRun out = swg("export '" + archive.string() + "' '" + folder + "'", dir.file(name + ".err"));
        if (out.exitCode != 0) return name + ": export: " + out.err;
        const SwgRun in = swg("import '" + folder + "' '" + back + "'", dir.file(name + ".err"));
        if (in.exitCode != 0) return name + ": import: " + in.err;
        if (readFileBytes(back) != readFileBytes(archive.string())) return name + ": not the same bytes";
        return {};
    };
    // hardware_concurrency may return 0 when the number is unknown; a step of 0 would keep the
    // loop below from ever advancing.
    const std::size_t workers = std::max(2u, std::thread::hardware_concurrency());
    // Works in batches: with 8 workers and 50 archives they start at 0, 8, 16 and so on, and the
    // last, at 48, takes the remaining two. Each batch is waited for before the next starts, which
    // bounds the number of swg processes running together.
    for (std::size_t first = 0; first < archives.size(); first += workers) {
        std::vector<std::future<std::string>> running;
        for (std::size_t i = first; i < std::min(archives.size(), first + workers); ++i)
            running.push_back(std::async(std::launch::async, roundTrip, archives[i]));
        for (auto& r : running) EXPECT_EQ(r.get(), "");
    }
}

// The import tells an unchanged field by what the export wrote for it, which shows a NUL
// as a blank and a control byte as its glyph: such fields come back as they were.
TEST(SwgFolder, FieldsWithNulAndControlBytesComeBackAsTheyWere) {
    TempDir dir;
    // The lengths are given because a view made from the bare literal would end at the first NUL:
    // the subject would shrink to "A" and the author to nothing.
    CraftedEntry entry = storedEntry(Cp437View(std::string_view("A\0B\x01", 4)), "unit A;\r\n");
    entry.header.setAuthor(Cp437View(std::string_view("\0\0", 2)));
    entry.header.setSearchKeys(Cp437View(std::string_view("K \x10", 3)));
    const std::string archive = dir.file("NUL.SWG"), folder = dir.file("nul"), back = dir.file("BACK.SWG");
    writeFileBytes(archive, craftedArchive({entry}));
    ASSERT_EQ(swg("export " + archive + " " + folder, dir).exitCode, 0);
    const SwgRun imported = swg("import " + folder + " " + back, dir);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(readFileBytes(back), readFileBytes(archive));
}

// A fresh export of MOUSE.SWG for each test, which may then edit or break the folder without
// touching the shared fixture. dir comes first because folder and back are built from it.
struct ExportedMouse {
    TempDir dir;
    std::string original = sharedFixture("swag-collection/MOUSE.SWG");
    std::string folder = dir.file("mouse");
    std::string back = dir.file("BACK.SWG");
    // EXPECT and not ASSERT: the ASSERT macros return from the function on failure, which does not
    // compile in a constructor.
    ExportedMouse() { EXPECT_EQ(swg("export " + original + " " + folder, dir).exitCode, 0); }
    SwgRun show(const std::string& archive, int n) { return swg("show " + archive + " " + std::to_string(n), dir); }
};

TEST(SwgFolder, TheFilesAreUtf8WithLfAndTheIndexTellsTheWayBack) {
    ExportedMouse f;
    const std::string first = readFileBytes(f.folder + "/0001-MOUSPIC1.pas");
    // The CR and the closing Ctrl-Z are gone from the text; lineEnds and finalCtrlZ in the index,
    // checked below, record them for the import.
    EXPECT_EQ(first.find('\r'), std::string::npos);
    EXPECT_NE(first.back(), '\x1A');
    const SwgRun shown = f.show(f.original, 1);
    EXPECT_NE(shown.out.find(first), std::string::npos) << "the file is the text show prints";
    const std::string index = readFileBytes(f.folder + "/index.json");
    // The first subject is that of entry 1, the last one the title of the archive itself, spelled
    // as the fixture has it.
    for (const char* field : {"\"subject\": \"MOUSPIC1.PAS\"",
                              "\"author\": \"SWAG SUPPORT TEAM\"",
                              "\"keys\": \"MOUSPIC\"",
                              "\"source\": \"0001.PAS\"",
                              "\"lineEnds\": \"CRLF\"",
                              "\"finalCtrlZ\": true",
                              "\"file\": \"0001-MOUSPIC1.pas\"",
                              "\"subject\": \"RODENT MANAGMENT ROUTINES\""})
        EXPECT_NE(index.find(field), std::string::npos) << field;
}

TEST(SwgFolder, AnEditedFileOrFieldChangesThatEntryOnly) {
    ExportedMouse f;
    // A Linux editor's change: UTF-8, LF.
    const std::string file = f.folder + "/0002-MOUSPIC2.pas";
    writeFileBytes(file, "{ Grüße aus dem Editor }\n" + readFileBytes(file));
    std::string index = readFileBytes(f.folder + "/index.json");
    const std::string author = "\"author\": \"SWAG SUPPORT TEAM\"";
    // Entry 3 is found by its file name, and the first author after that point is replaced. This
    // relies on the index writing "file" before "author" within an entry; the other way round,
    // entry 4 would be changed.
    const std::size_t third = index.find("\"file\": \"0003-");
    index.replace(index.find(author, third), author.size(), "\"author\": \"Jürgen\"");
    writeFileBytes(f.folder + "/index.json", index);
    const SwgRun imported = swg("import " + f.folder + " " + f.back, f.dir);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(swg("verify " + f.back, f.dir).exitCode, 0);

    // The header fields up to the sizes, the sizes on, and the text.
    auto upTo = [](const std::string& s, const char* label) { return s.substr(0, s.find(label)); };
    // Keeps the blank line that ends the header, so a text starts with two line feeds; the
    // comparison for entry 2 drops them with substr(2) before putting the new line in front.
    auto text = [](const std::string& s) { return s.substr(s.find("\n\n")); };
    for (int n = 1; n <= 48; ++n) {
        const std::string was = f.show(f.original, n).out, now = f.show(f.back, n).out;
        if (n == 2) {
            EXPECT_EQ(upTo(now, "Packed:"), upTo(was, "Packed:"));
            EXPECT_EQ(text(now), "\n\n{ Grüße aus dem Editor }\n" + text(was).substr(2));
        } else if (n == 3) {
            EXPECT_EQ(upTo(now, "Author:"), upTo(was, "Author:"));
            EXPECT_NE(now.find("Author:    Jürgen\nKeys:"), std::string::npos) << now;
            // Entry 2 has grown, so the offset of entry 3 may differ. The expected string takes
            // Keys up to Offset from the old output and the rest from the new one, which compares
            // that rest with itself; the text therefore needs its own check below.
            EXPECT_EQ(now.substr(now.find("Keys:")),
                      was.substr(was.find("Keys:")).substr(0, was.find("Offset:") - was.find("Keys:")) +
                          now.substr(now.find("Offset:")));
            EXPECT_EQ(text(now), text(was));
        } else {
            // Only the part before Offset is compared, since entries behind the edited one move
            // within the file.
            EXPECT_EQ(upTo(now, "Offset:"), upTo(was, "Offset:")) << n;
            EXPECT_EQ(text(now), text(was)) << n;
        }
    }
    const std::string raw = swg("show " + f.back + " 2 --raw", f.dir).out;
    // ü and ß are two bytes each in UTF-8 and one each here, 81 and E1. The literal is split after
    // \xE1 because the e that follows is a hex digit and would be read as part of the escape. The
    // closing brace line is the old first line of the text.
    EXPECT_NE(raw.find("{ Gr\x81\xE1"
                       "e aus dem Editor }\r\n{\r\n"),
              std::string::npos)
        << "code page 437, CR LF";
}

TEST(SwgFolder, RefusalsLeaveEverythingAsItWas) {
    ExportedMouse f;
    writeFileBytes(f.back, "alt");
    // The folder is still intact at this point, so the existing target is the only reason to
    // refuse. The index is broken only after this.
    const SwgRun exists = swg("import " + f.folder + " " + f.back, f.dir);
    EXPECT_EQ(exists.exitCode, 2);
    EXPECT_NE(exists.err.find("exists (--force replaces it"), std::string::npos) << exists.err;
    EXPECT_EQ(readFileBytes(f.back), "alt");
    const SwgRun notEmpty = swg("export " + f.original + " " + f.folder, f.dir);
    EXPECT_EQ(notEmpty.exitCode, 2);
    EXPECT_NE(notEmpty.err.find("not empty (--force writes into it)"), std::string::npos);

    // The JSON stops inside the open entries array. The message must name a byte position, though
    // the test does not fix which, and no target file may appear.
    writeFileBytes(f.folder + "/index.json", "{\"format\": \"swg-export 1\", \"entries\": [");
    const SwgRun broken = swg("import " + f.folder + " " + f.dir.file("NEU.SWG"), f.dir);
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find("index.json: byte "), std::string::npos) << broken.err;
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("NEU.SWG")));
}

}  // namespace
