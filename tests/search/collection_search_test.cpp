// The all-archives search: which archives, which entries, and the result archive, checked
// on small archives and against a plain scan of the real collection.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "archive/archive_reader.h"
#include "archive/lzhuf.h"
#include "platform/binary_file.h"
#include "platform/text_case.h"
#include "search/archive_list.h"
#include "search/collection_search.h"
#include "search/text_match.h"
#include "search_test_support.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

// Checks which archives are listed for a search, which of their entries are found, and what the
// result archive holds afterwards. Most tests write small archives into a temporary directory,
// search them into a new or an extended target, and read that file back with the archive scanner.
// The object that writes the target is let go before the file is read, by leaving searchInto or by
// a reset. The last test repeats the search on a real collection and compares it with a simple
// loop over all entries.
std::vector<std::string> namesOf(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const auto& p : paths) names.push_back(std::filesystem::path(p).filename().string());
    return names;
}

// The result object ends with this function while the outcome is returned by value, so a caller
// can read the target at once. A worker count of 0 asks for one worker per core.
CollectionSearchOutcome searchInto(const std::string& target, const std::vector<std::string>& paths,
                                   const std::string& text, unsigned workers, bool keysOnly = false) {
    auto result = ResultArchive::createNew(target, Cp437View(text));
    return searchCollection(*result, paths, ScanOptions{Cp437Text(text), keysOnly, workers, {}}, {});
}

TEST(ArchiveList, ResultArchivesAndTheTargetAreLeftOut) {
    TempDir dir;
    for (const char* name : {"b.SWG", "A.SWG", "!grepswg.SWG", "~.SWG", "c.swg", "notes.txt", "Z.SWG", "~x.SWG"})
        writeFileBytes(dir.file(name), "x");
    // A directory with an archive's name must not be listed.
    std::filesystem::create_directory(dir.file("D.SWG"));
    // The order is that of the byte values: capitals first, then small letters, then ~. The
    // extension counts in either case, and ~x.SWG is an ordinary archive, since only the whole
    // name ~.SWG is a result.
    EXPECT_EQ(namesOf(archivesToScan(dir.path().string(), dir.file("~.SWG"))),
              (std::vector<std::string>{"A.SWG", "Z.SWG", "b.SWG", "c.swg", "~x.SWG"}));
    // The running or kept result is never an input, also when another archive is the
    // target (extending) and in any case of its name.
    EXPECT_EQ(namesOf(archivesToScan(dir.path().string(), dir.file("Z.SWG"))),
              (std::vector<std::string>{"A.SWG", "b.SWG", "c.swg", "~x.SWG"}));
    TempDir lower;
    writeFileBytes(lower.file("~.swg"), "x");
    writeFileBytes(lower.file("A.SWG"), "x");
    EXPECT_EQ(namesOf(archivesToScan(lower.path().string(), "")), (std::vector<std::string>{"A.SWG"}));

    TempDir onlyResults;
    writeFileBytes(onlyResults.file("!a.SWG"), "x");
    EXPECT_TRUE(archivesToScan(onlyResults.path().string(), "").empty());
}

TEST(CollectionSearch, KeysBeforeTextsAndTheResultArchive) {
    TempDir dir;
    // Each pair is a text and its keys. A gives two hits, the first entry by its keys and the
    // third by its text in small letters; B adds one by its text, which makes three.
    testing::writeArchive(dir.file("A.SWG"), {{"no", "MAUS"}, {"nothing", "X"}, {"a maus", "X"}});
    testing::writeArchive(dir.file("B.SWG"), {{"Maus", ""}});
    const std::string target = dir.file("~.SWG");
    const auto outcome = searchInto(target, archivesToScan(dir.path().string(), target), "MAUS", 1);
    EXPECT_EQ(outcome.foundCount, 3u);
    EXPECT_TRUE(outcome.skipped.empty());

    BinaryFile file(target, BinaryFile::Mode::Read);
    const ArchiveScan result = scanArchive(file);
    ASSERT_FALSE(result.error);
    // Asserted rather than expected, because entries[2] is read below.
    ASSERT_EQ(result.entries.size(), 3u);
    EXPECT_EQ(result.description.banner(), kBannerSearchResult);
    EXPECT_EQ(result.description.subject(), "Suche nach: \"MAUS\""_cp437);
    EXPECT_EQ(result.description.entryCount(), 3);
    // Each entry copied into the result carries the mark.
    for (const auto& e : result.entries) EXPECT_TRUE(e.header.flags() & efMarked);
    EXPECT_EQ(result.entries[2].header.subject(), "Eintrag 1"_cp437);  // B's only entry comes last
}

TEST(CollectionSearch, NothingFoundWritesNothing) {
    TempDir dir;
    testing::writeArchive(dir.file("A.SWG"), {{"text", "KEY"}});
    const std::string target = dir.file("~.SWG");
    EXPECT_EQ(searchInto(target, archivesToScan(dir.path().string(), target), "MAUS", 0).foundCount, 0u);
    EXPECT_FALSE(std::filesystem::exists(target));
    // The one name left is A.SWG, so no temporary file stays behind either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(CollectionSearch, ExtendingKeepsTheTrailerAndAddsTheCount) {
    TempDir dir;
    // As the target this archive is not scanned, so its own two matching entries are not found
    // again; the two hits come from A.
    testing::writeArchive(dir.file("!old.SWG"), {{"maus 1", ""}, {"maus 2", ""}}, "Alte Ergebnisse");
    testing::writeArchive(dir.file("A.SWG"), {{"maus", ""}, {"katze", ""}, {"MAUS", ""}});
    const std::string before = readFileBytes(dir.file("!old.SWG"));
    ExtendProblem problem;
    // A refusal gives a null pointer and puts the reason into problem.
    auto target = ResultArchive::extend(dir.file("!old.SWG"), problem);
    ASSERT_TRUE(target);
    const auto outcome = searchCollection(
        *target, archivesToScan(dir.path().string(), target->path()), ScanOptions{"MAUS"_cp437, false, 0, {}}, {});
    // The target is let go first, so that the bytes read below are those of the finished archive.
    target.reset();
    EXPECT_EQ(outcome.foundCount, 2u);
    const std::string after = readFileBytes(dir.file("!old.SWG"));
    // The old entries unchanged, the old trailer with the count 2 + 2.
    EXPECT_EQ(after.substr(0, before.size() - kDescriptionSize), before.substr(0, before.size() - kDescriptionSize));
    ArchiveDescription oldTrailer, newTrailer;
    // The description is the last block of the file, and new entries go in front of it. What was
    // there before it must stay the same, byte for byte, and only the block itself moves to the
    // new end.
    std::copy_n(before.end() - kDescriptionSize, kDescriptionSize, oldTrailer.bytes.begin());
    std::copy_n(after.end() - kDescriptionSize, kDescriptionSize, newTrailer.bytes.begin());
    EXPECT_EQ(newTrailer.banner(), oldTrailer.banner());
    EXPECT_EQ(newTrailer.subject(), "Alte Ergebnisse"_cp437);
    EXPECT_EQ(newTrailer.entryCount(), oldTrailer.entryCount() + 2);
    BinaryFile file(dir.file("!old.SWG"), BinaryFile::Mode::Read);
    EXPECT_EQ(scanArchive(file).entries.size(), 4u);
}

TEST(CollectionSearch, AnExtendTargetWithoutTrailerIsRefusedUnchanged) {
    TempDir dir;
    // 500 bytes have room for a description of 130 but hold none, while the three bytes of
    // TINY.SWG are shorter than one, so a read at the end minus 130 would start before the file.
    const std::string junk(500, 'j');
    writeFileBytes(dir.file("JUNK.SWG"), junk);
    writeFileBytes(dir.file("TINY.SWG"), "abc");
    for (const char* name : {"JUNK.SWG", "TINY.SWG"}) {
        ExtendProblem problem;
        EXPECT_FALSE(ResultArchive::extend(dir.file(name), problem));
        EXPECT_EQ(problem, ExtendProblem::NotSwag);
    }
    EXPECT_EQ(readFileBytes(dir.file("JUNK.SWG")), junk);
    // Still only the two files, so a refused target leaves no working file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// A target whose description was lost, and whose last text ends in 130 bytes that read
// as a description: its walk runs into the file's end, so it is refused, never cut.
// The same entries with their description behind them are extended.
TEST(CollectionSearch, AnExtendTargetWhoseLastTextEndsLikeADescriptionIsRefused) {
    TempDir dir;
    testing::writeArchive(dir.file("A.SWG"), {{"maus", ""}});
    std::tm day{};
    // tm_year counts from 1900 and the month stays 0, so the date is 1 January 1996.
    day.tm_year = 96;
    day.tm_mday = 1;
    const ArchiveDescription lookalike = ArchiveDescription::make(kBannerSearchResult, "Nur ein Text", 1);
    // 200 letters and the 130 bytes of the lookalike make a text of 330 bytes.
    std::string text(200, 't');
    text.append(reinterpret_cast<const char*>(lookalike.bytes.data()), lookalike.bytes.size());
    EntryHeader header =
        EntryHeader::forNewEntry("Letzter", "Autor", "", "Q.PAS", static_cast<std::uint32_t>(text.size()), day);
    header.bytes[hdr::kMethodKind] = '0';  // stored, the text as it is
    // A stored text is not compressed, so its packed size equals its length, 330. The walk over
    // the entries relies on this size to find the end of the data.
    header.setPackedSize(static_cast<std::uint32_t>(text.size()));
    std::uint8_t stored[kHeaderRecordSize];
    // toStored fills the buffer and returns the length of the header. Both happen while the
    // arguments are evaluated, before the string copies the bytes.
    std::string entries(reinterpret_cast<const char*>(stored), header.toStored(stored));
    entries += text;
    const ArchiveDescription description = ArchiveDescription::make(kBannerCreated, "Ganz", 1);
    const std::string whole =
        entries + std::string(reinterpret_cast<const char*>(description.bytes.data()), kDescriptionSize);

    // Taken for a description, the last 130 bytes would leave only 200 for a text whose header
    // promises 330. That contradiction is what tells this file from a complete archive.
    writeFileBytes(dir.file("!CUT.SWG"), entries);
    ExtendProblem problem;
    EXPECT_FALSE(ResultArchive::extend(dir.file("!CUT.SWG"), problem));
    EXPECT_EQ(problem, ExtendProblem::NotSwag);
    EXPECT_EQ(readFileBytes(dir.file("!CUT.SWG")), entries);

    writeFileBytes(dir.file("!WHOLE.SWG"), whole);
    auto target = ResultArchive::extend(dir.file("!WHOLE.SWG"), problem);
    ASSERT_TRUE(target);
    // The path is given directly, so only A is searched and exactly one entry is added: 1 + 1
    // gives the count of 2 below.
    searchCollection(*target, {dir.file("A.SWG")}, ScanOptions{"MAUS"_cp437, false, 1, {}}, {});
    target.reset();
    const std::string after = readFileBytes(dir.file("!WHOLE.SWG"));
    EXPECT_EQ(after.substr(0, entries.size()), entries);  // the last text whole
    BinaryFile file(dir.file("!WHOLE.SWG"), BinaryFile::Mode::Read);
    const ArchiveScan scan = scanArchive(file);
    ASSERT_FALSE(scan.error);
    ASSERT_EQ(scan.entries.size(), 2u);
    EXPECT_EQ(scan.description.subject(), "Ganz"_cp437);
    EXPECT_EQ(scan.description.entryCount(), 2u);
}

TEST(CollectionSearch, FaultyArchivesAreSkippedAndDamagedEntriesSurvive) {
    TempDir dir;
    testing::writeArchive(dir.file("A.SWG"), {{"eine maus " + std::string(2000, 'q'), ""}});
    testing::writeArchive(dir.file("C.SWG"), {{std::string(4000, 'z') + " maus", ""}});
    writeFileBytes(dir.file("B.SWG"), std::string(300, '\x05'));  // the old format
    std::string cut = readFileBytes(dir.file("A.SWG"));
    // The 200 bytes cut off are the 130 of the description and 70 more in front of it.
    writeFileBytes(dir.file("CUT.SWG"), cut.substr(0, cut.size() - 200));
    // D: A with its packed data scrambled.
    std::string damaged = cut;
    // The bytes from 200 up to the description get a fixed pattern, so each run sees the same
    // damage. D is still walked as an archive and is not among the skipped, but its text no longer
    // gives a hit.
    for (std::size_t i = 200; i < damaged.size() - kDescriptionSize; ++i) damaged[i] = static_cast<char>(i * 37);
    writeFileBytes(dir.file("D.SWG"), damaged);
    const std::string target = dir.file("~.SWG");
    // The second round finds the target of the first in the directory. It is left out of the
    // inputs as the target, so the count stays at 2.
    for (unsigned workers : {1u, 4u}) {
        const auto outcome = searchInto(target, archivesToScan(dir.path().string(), target), "MAUS", workers);
        EXPECT_EQ(outcome.foundCount, 2u);  // A and C
        ASSERT_EQ(outcome.skipped.size(), 2u);
        // The skipped archives come in the order of the paths whichever worker read them: B.SWG,
        // then CUT.SWG.
        EXPECT_EQ(std::filesystem::path(outcome.skipped[0].path).filename(), "B.SWG");
        EXPECT_EQ(outcome.skipped[1].problem, ScanProblem::NotSwag);
    }
}

// An independent check on the real collection: the entries found are those a plain scan
// finds by the two rules, the result holds their packed bytes unchanged, and the
// parallel scan writes the same bytes as one worker.
TEST(CollectionSearch, RealCollectionAgreesWithAPlainScan) {
    const std::string collection = testing::sharedFixture("swag-collection");
    const std::vector<std::string> paths = archivesToScan(collection, "");
    // A collection that is missing archives would shrink both sides of the comparison alike and
    // still agree, so the number is fixed first.
    ASSERT_EQ(paths.size(), 60u);
    auto codec = std::make_unique<LzhufCodec>();
    TempDir dir;
    const std::vector<std::string> words = {"BRESENHAM", "XMODEM", "MOUSE", "INT 33H"};
    // The plain scan, once for all words: every entry decoded, the rules applied as written.
    std::vector<std::vector<std::string>> expectedByWord(words.size());  // the found entries' packed data
    for (const std::string& path : paths) {
        BinaryFile file(path, BinaryFile::Mode::Read);
        for (const ScannedEntry& entry : scanArchive(file).entries) {
            // Only the first 25 characters of the keys count, and they are compared as stored. The
            // words are in capitals, so only the text has to be folded.
            const std::string keys = entry.header.searchKeys().substr(0, 25).bytes();
            const auto text = readEntryText(file, entry, *codec).text;
            // A text that cannot be decoded counts as empty, which leaves the entry to be found by
            // its keys alone.
            const std::string folded = text ? toAsciiUpper(*text) : std::string();
            // The packed bytes stand for the entry in the later comparison, since the search
            // copies them without packing them anew.
            std::string data(entry.header.packedSize(), '\0');
            file.readExactlyAt(entry.dataOffset, data.data(), data.size());
            // One condition covers both rules, so an entry matching by keys and by text is noted
            // once for a word.
            for (std::size_t w = 0; w < words.size(); ++w)
                if (keys.find(words[w]) != std::string::npos || folded.find(words[w]) != std::string::npos)
                    expectedByWord[w].push_back(data);
        }
    }
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::string& word = words[w];
        const std::vector<std::string>& expected = expectedByWord[w];
        const std::string one = dir.file("one.SWG"), all = dir.file("all.SWG");
        EXPECT_EQ(searchInto(one, paths, word, 1).foundCount, expected.size()) << word;
        EXPECT_EQ(searchInto(all, paths, word, 0).foundCount, expected.size()) << word;
        // Equal bytes also prove that the order of the entries does not depend on which worker
        // finishes first.
        EXPECT_EQ(readFileBytes(one), readFileBytes(all)) << word;

        BinaryFile file(one, BinaryFile::Mode::Read);
        const ArchiveScan result = scanArchive(file);
        // Asserted, because the loop uses the same index on both lists.
        ASSERT_EQ(result.entries.size(), expected.size()) << word;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const ScannedEntry& entry = result.entries[i];
            std::uint8_t raw[kHeaderRecordSize] = {};
            file.readExactlyAt(entry.headerOffset, raw, entry.header.storedLength());
            std::uint8_t sum = 0;
            // The checksum in byte 1 is the sum of the bytes from 2 to the header's end, modulo
            // 256: 200 + 100 gives 44. Bytes 0 and 1 stay out of it. A header changed by the mark
            // needs a sum that fits its new bytes.
            for (std::size_t k = 2; k < entry.header.storedLength(); ++k) sum = static_cast<std::uint8_t>(sum + raw[k]);
            EXPECT_EQ(sum, raw[1]) << word << " " << i;
            std::string data(entry.header.packedSize(), '\0');
            file.readExactlyAt(entry.dataOffset, data.data(), data.size());
            // Comparing by position checks the order too: by path, then by place in the archive.
            EXPECT_EQ(data, expected[i]) << word << " " << i;
        }
    }
}

}  // namespace
}  // namespace snibox
