// Opening for reading takes regular files only: a directory, FIFO or device is refused at
// once with a clear reason, never waited on.
#include "platform/binary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/io_error.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::TempDir;
using testing::writeFileBytes;

std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}

TEST(BinaryFileRead, RefusesAllButRegularFilesAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("P.SWG").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("X.SWG").c_str(), 0700), 0);
    struct Case {
        std::string path;
        std::string reason;
        int errorNumber;
    };
    const Case cases[] = {
        {dir.file("P.SWG"), kNotARegularFile, 0},  // opening it plainly waits for a writer
        {"/dev/null", kNotARegularFile, 0},
        {dir.file("X.SWG"), "Ist ein Verzeichnis", EISDIR},
    };
    alarm(30);  // a safety net only: a FIFO that blocks ends the test run instead of hanging it
    const std::size_t descriptors = openDescriptors();
    for (const Case& c : cases) {
        try {
            BinaryFile file(c.path, BinaryFile::Mode::Read);
            ADD_FAILURE() << c.path << " was opened";
        } catch (const IoError& e) {
            EXPECT_EQ(e.fileName(), c.path);
            EXPECT_EQ(e.systemText(), c.reason) << c.path;
            EXPECT_EQ(e.errorNumber(), c.errorNumber) << c.path;
        }
    }
    EXPECT_EQ(openDescriptors(), descriptors);  // each refused descriptor was closed
    alarm(0);
}

TEST(BinaryFileRead, RegularFilesAndLinksToThemReadAsBefore) {
    TempDir dir;
    writeFileBytes(dir.file("A.SWG"), "abcdef");
    std::filesystem::create_symlink(dir.file("A.SWG"), dir.file("L.SWG"));
    for (const char* name : {"A.SWG", "L.SWG"}) {
        const BinaryFile file(dir.file(name), BinaryFile::Mode::Read);
        char buffer[8] = {};
        EXPECT_EQ(file.size(), 6u) << name;
        EXPECT_EQ(file.readAt(2, buffer, sizeof buffer), 4u) << name;
        EXPECT_EQ(std::string(buffer, 4), "cdef") << name;
    }
}

// A file in memory is written and read like one on disk, also through its name, and is
// gone, descriptor and all, with the object.
TEST(BinaryFileInMemory, WrittenBytesReadBackDirectlyAndThroughItsName) {
    const std::size_t before = openDescriptors();
    {
        BinaryFile file = BinaryFile::inMemory("A.SWG");
        file.write("abc", 3);
        file.writeAt(3, "de", 2);
        EXPECT_EQ(file.size(), 5u);
        char back[5] = {};
        file.readExactlyAt(0, back, 5);
        EXPECT_EQ(std::string(back, 5), "abcde");

        BinaryFile byName(file.path(), BinaryFile::Mode::Read);
        EXPECT_EQ(byName.size(), 5u);
        char again[2] = {};
        byName.readExactlyAt(3, again, 2);
        EXPECT_EQ(std::string(again, 2), "de");
        EXPECT_TRUE(file.identity().sameFile(byName.identity()));
    }
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_THROW(BinaryFile("/proc/self/fd/999999", BinaryFile::Mode::Read), IoError);
}

}  // namespace
}  // namespace snibox
