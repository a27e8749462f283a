// The search's cache: the result archives are byte for byte those of a search without it,
// on the real collection and on archives that change, on cache files that are damaged or
// foreign, on a cache directory that cannot be written, and with two searches at once.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "archive/swag_format.h"
#include "platform/binary_file.h"
#include "platform/cache_directory.h"
#include "search/archive_image.h"
#include "search/archive_list.h"
#include "search/collection_search.h"
#include "search/search_cache.h"
#include "search_test_support.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

// The bytes of the result archive a search writes (empty when it finds nothing); the file
// is removed again, so that the next search starts alike.
std::string searchBytes(const std::string& target, const std::vector<std::string>& paths, const std::string& text,
                        unsigned workers, const std::string& cache, bool keysOnly = false) {
    auto result = ResultArchive::createNew(target, Cp437View(text));
    searchCollection(*result, paths, ScanOptions{Cp437Text(text), keysOnly, workers, cache}, {});
    result.reset();
    if (!std::filesystem::exists(target)) return {};
    std::string bytes = readFileBytes(target);
    std::filesystem::remove(target);
    return bytes;
}

bool cacheIsValid(const std::string& cache, const std::string& archive) {
    const std::optional<FileIdentity> identity = fileIdentityAt(archive);
    SearchCache loaded;
    const EntryTester tester(ScanOptions{Cp437Text("X"), false, 1, cache});
    return identity && loaded.test(cache, archive, *identity, tester).has_value();
}

std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(directory)) return names;
    for (const auto& e : std::filesystem::directory_iterator(directory)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::string>& collectionWords() {
    static const std::vector<std::string> words = {"BRESENHAM", "XMODEM", "MOUSE", "INT 33H"};
    return words;
}

// The words of the collection test, searched without cache, building the cache (one
// worker and a worker per core, each into a cache of its own), and from the cache.
TEST(SearchCache, TheCollectionGivesTheSameResultArchivesWithAndWithoutIt) {
    const std::vector<std::string> paths = archivesToScan(testing::sharedFixture("swag-collection"), "");
    ASSERT_EQ(paths.size(), 60u);
    TempDir dir;
    const std::string target = dir.file("~.SWG");
    const std::string parallelCache = dir.file("cache/a/snibox"), singleCache = dir.file("cache/b/snibox");
    for (const std::string& word : collectionWords()) {
        const std::string plain = searchBytes(target, paths, word, 1, "");
        ASSERT_FALSE(plain.empty()) << word;
        EXPECT_EQ(searchBytes(target, paths, word, 0, parallelCache), plain) << word;
        EXPECT_EQ(searchBytes(target, paths, word, 1, singleCache), plain) << word;
        EXPECT_EQ(searchBytes(target, paths, word, 0, singleCache), plain) << word;
        EXPECT_EQ(searchBytes(target, paths, word, 1, parallelCache), plain) << word;
    }
    // The keys-only search reads the keys from the cache too.
    EXPECT_EQ(searchBytes(target, paths, "MOUSE", 0, parallelCache, true),
              searchBytes(target, paths, "MOUSE", 1, "", true));
    // One file per archive, the same whichever scan wrote it.
    const std::vector<std::string> names = namesIn(parallelCache);
    ASSERT_EQ(names.size(), 60u);
    EXPECT_EQ(namesIn(singleCache), names);
    for (const std::string& name : names)
        EXPECT_EQ(readFileBytes(parallelCache + "/" + name), readFileBytes(singleCache + "/" + name)) << name;
    for (const std::string& path : paths) EXPECT_TRUE(cacheIsValid(parallelCache, path)) << path;
}

// An archive written anew since its cache file was made is searched as it is now.
TEST(SearchCache, AChangedArchiveIsReadAgain) {
    TempDir dir;
    const std::string cache = dir.file("cache");
    testing::writeArchive(dir.file("A.SWG"), {{"eine maus", ""}, {"ein igel", "STACHEL"}});
    testing::writeArchive(dir.file("B.SWG"), {{"ein hund", ""}});
    const std::string target = dir.file("~.SWG");
    const auto paths = [&] { return archivesToScan(dir.path().string(), target); };
    for (unsigned workers : {1u, 4u}) {
        EXPECT_EQ(searchBytes(target, paths(), "MAUS", workers, cache), searchBytes(target, paths(), "MAUS", 1, ""));
        // Rewritten in place (same inode), then replaced (a new inode).
        testing::writeArchive(dir.file("C.SWG"), {{"eine kuh", ""}, {"ein igel", "STACHEL"}});
        writeFileBytes(dir.file("A.SWG"), readFileBytes(dir.file("C.SWG")));
        std::filesystem::remove(dir.file("C.SWG"));
        EXPECT_EQ(searchBytes(target, paths(), "MAUS", workers, cache), "");
        const std::string cow = searchBytes(target, paths(), "KUH", 1, "");
        ASSERT_FALSE(cow.empty());
        EXPECT_EQ(searchBytes(target, paths(), "KUH", workers, cache), cow);
        testing::writeArchive(dir.file("A.SWG"), {{"eine maus", ""}, {"ein igel", "STACHEL"}});
        EXPECT_EQ(searchBytes(target, paths(), "KUH", workers, cache), "");
        EXPECT_EQ(searchBytes(target, paths(), "STACHEL", workers, cache),
                  searchBytes(target, paths(), "STACHEL", 1, ""));
        EXPECT_TRUE(cacheIsValid(cache, dir.file("A.SWG")));
    }
}

// A cache file cut short, with a byte changed, of another format, or belonging to another
// archive is no cache: the search reads the archive and writes the file anew.
TEST(SearchCache, DamagedOrForeignCacheFilesAreRebuilt) {
    TempDir dir;
    const std::string cache = dir.file("cache");
    testing::writeArchive(dir.file("A.SWG"), {{"eine maus " + std::string(3000, 'a'), ""}, {"nichts", "MAUS"}});
    testing::writeArchive(dir.file("B.SWG"), {{"keine katze", ""}});
    const std::string target = dir.file("~.SWG");
    const std::vector<std::string> paths = archivesToScan(dir.path().string(), target);
    const std::string plain = searchBytes(target, paths, "MAUS", 1, "");
    const std::string plainNothing = searchBytes(target, paths, "KATZE", 1, "");
    ASSERT_FALSE(plain.empty());
    const std::string fileA = searchCachePath(cache, dir.file("A.SWG"));
    const std::string fileB = searchCachePath(cache, dir.file("B.SWG"));
    ASSERT_NE(fileA, fileB);
    ASSERT_EQ(searchBytes(target, paths, "MAUS", 0, cache), plain);
    const std::string goodA = readFileBytes(fileA);
    const std::vector<std::function<void()>> spoilers = {
        [&] { writeFileBytes(fileA, goodA.substr(0, goodA.size() / 2)); },
        [&] {
            std::string bytes = goodA;
            bytes[bytes.size() - 100] = static_cast<char>(bytes[bytes.size() - 100] ^ 0x20);  // a letter of a text
            writeFileBytes(fileA, bytes);
        },
        [&] {
            std::string bytes = goodA;
            bytes[8] = static_cast<char>(bytes[8] + 1);  // the format version
            writeFileBytes(fileA, bytes);
        },
        [&] { std::filesystem::copy_file(fileB, fileA, std::filesystem::copy_options::overwrite_existing); },
        [&] { writeFileBytes(fileA, ""); },
    };
    for (std::size_t i = 0; i < spoilers.size(); ++i) {
        spoilers[i]();
        EXPECT_FALSE(cacheIsValid(cache, dir.file("A.SWG"))) << i;
        EXPECT_EQ(searchBytes(target, paths, "MAUS", i % 2 == 0 ? 0 : 1, cache), plain) << i;
        EXPECT_EQ(readFileBytes(fileA), goodA) << i;
        EXPECT_EQ(searchBytes(target, paths, "KATZE", 0, cache), plainNothing) << i;
    }
    EXPECT_EQ(namesIn(cache).size(), 2u);  // no temporary file left behind
}

// A cache directory that cannot be made, and a cache file that cannot be replaced, only
// cost the time of reading the archives.
TEST(SearchCache, ACacheThatCannotBeWrittenOnlyCostsTime) {
    TempDir dir;
    testing::writeArchive(dir.file("A.SWG"), {{"eine maus", ""}, {"ein igel", "MAUS"}});
    const std::string target = dir.file("~.SWG");
    const std::vector<std::string> paths = archivesToScan(dir.path().string(), target);
    const std::string plain = searchBytes(target, paths, "MAUS", 1, "");
    writeFileBytes(dir.file("plain"), "no directory");
    for (unsigned workers : {1u, 4u})
        EXPECT_EQ(searchBytes(target, paths, "MAUS", workers, dir.file("plain/cache")), plain);
    // A directory where the cache file belongs.
    const std::string cache = dir.file("cache");
    std::filesystem::create_directories(searchCachePath(cache, dir.file("A.SWG")));
    for (unsigned workers : {1u, 4u}) EXPECT_EQ(searchBytes(target, paths, "MAUS", workers, cache), plain);
    EXPECT_EQ(namesIn(cache).size(), 1u);
}

// Two searches at once over the same cache, as two programs would run them, from a cold
// start: each gets its own results, and the cache files are whole afterwards.
TEST(SearchCache, TwoSearchesAtOnceLeaveAWholeCache) {
    const std::vector<std::string> paths = archivesToScan(testing::sharedFixture("swag-collection"), "");
    TempDir dir;
    const std::string cache = dir.file("cache");
    const std::string bresenham = searchBytes(dir.file("p1.SWG"), paths, "BRESENHAM", 1, "");
    const std::string xmodem = searchBytes(dir.file("p2.SWG"), paths, "XMODEM", 1, "");
    for (int round = 0; round < 2; ++round) {
        std::string first, second;
        std::thread one([&] { first = searchBytes(dir.file("one.SWG"), paths, "BRESENHAM", 0, cache); });
        std::thread two([&] { second = searchBytes(dir.file("two.SWG"), paths, "XMODEM", 0, cache); });
        one.join();
        two.join();
        EXPECT_EQ(first, bresenham) << round;
        EXPECT_EQ(second, xmodem) << round;
    }
    EXPECT_EQ(namesIn(cache).size(), 60u);
    for (const std::string& path : paths) EXPECT_TRUE(cacheIsValid(cache, path)) << path;
}

// $XDG_CACHE_HOME when it is an absolute path, else ~/.cache.
TEST(SearchCache, TheCacheDirectoryFollowsXdgCacheHome) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const std::optional<std::string> saved = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    const char* home = std::getenv("HOME");
    const std::optional<std::string> savedHome = home ? std::optional<std::string>(home) : std::nullopt;
    ::setenv("HOME", "/home/tester", 1);
    ::setenv("XDG_CACHE_HOME", "/var/tmp/caches", 1);
    EXPECT_EQ(programCacheDirectory(), "/var/tmp/caches/snibox");
    ::setenv("XDG_CACHE_HOME", "relative/caches", 1);
    EXPECT_EQ(programCacheDirectory(), "/home/tester/.cache/snibox");
    ::setenv("XDG_CACHE_HOME", "", 1);
    EXPECT_EQ(programCacheDirectory(), "/home/tester/.cache/snibox");
    ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(programCacheDirectory(), "/home/tester/.cache/snibox");
    if (saved) ::setenv("XDG_CACHE_HOME", saved->c_str(), 1);
    if (savedHome)
        ::setenv("HOME", savedHome->c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
}  // namespace snibox
