// Reading a source file into the text buffer: the limit, and what is no file to read.
#include "authoring/read_source_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::TempDir;
using testing::writeFileBytes;

// Pins what readSourceFile accepts and how it refuses: the size limit in one test, paths that are
// no ordinary file in the other. Both check the error value as well as the German text that
// sourceReadErrorText builds from it. One EntryBuffers serves several reads in a row, so later
// reads run on buffers already used.
TEST(ReadSourceFile, TakesUpTo64000Bytes) {
    TempDir dir;
    EntryBuffers buffers;
    writeFileBytes(dir.file("A.PAS"), std::string(64000, 'a'));
    const SourceReadResult read = readSourceFile(dir.file("A.PAS"), buffers);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.textLength, 64000);

    // 64001 is the smallest size that has to fail, so together with 64000 it fixes the limit to
    // the byte.
    writeFileBytes(dir.file("B.PAS"), std::string(64001, 'b'));
    const SourceReadResult tooLarge = readSourceFile(dir.file("B.PAS"), buffers);
    EXPECT_EQ(tooLarge.error, SourceReadError::TooLarge);
    EXPECT_EQ(sourceReadErrorText(tooLarge, "B.PAS"),
              "Datei überschreitet das Limit für SWG-Schnipsel von 64000 Byte!");
}

TEST(ReadSourceFile, RefusesWhatIsNoOrdinaryFileWithTheReason) {
    TempDir dir;
    EntryBuffers buffers;
    std::filesystem::create_directory(dir.path() / "ORDNER.PAS");
    // Opening a FIFO without a writer normally blocks, so a plain open for reading would hang
    // here.
    ASSERT_EQ(::mkfifo(dir.file("ROHR.PAS").c_str(), 0600), 0);
    const struct {
        std::string name, reason;
    } cases[] = {
        {"ORDNER.PAS", "Ist ein Verzeichnis"},
        {"ROHR.PAS", "keine gewöhnliche Datei"},
        {"FEHLT.PAS", "Nicht gefunden"},
        {"/dev/zero", "keine gewöhnliche Datei"},
    };
    for (const auto& c : cases) {
        // FEHLT.PAS is never created, which makes it the not-found case.
        const std::string path = c.name.starts_with('/') ? c.name : dir.file(c.name);
        const SourceReadResult read = readSourceFile(path, buffers);
        EXPECT_EQ(read.error, SourceReadError::Unreadable) << c.name;
        EXPECT_EQ(read.detail, c.reason) << c.name;
        EXPECT_EQ(sourceReadErrorText(read, path), "Die Datei " + path + "\nkann nicht gelesen werden:\n" + c.reason);
    }
}

}  // namespace
}  // namespace snibox
