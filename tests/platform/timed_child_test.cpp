// The output file of a timed child is made new and never through a link, and a private
// directory is the program's alone and gone with everything in it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/io_error.h"
#include "platform/private_directory.h"
#include "platform/timed_child.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

namespace fs = std::filesystem;
using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

// Runs shell commands under a time limit and makes private directories, then checks what is left
// on disk. Each test works below a temporary directory of its own, so a file that was created,
// changed or removed wrongly shows up there. The directory tests set TMPDIR through a guard object
// that puts the old value back at the end of its scope. The last part runs without root's rights,
// because it needs a directory that really refuses writing.
struct PlantedCase {
    const char* what;
    // A plain function pointer is enough: the lambdas capture nothing and get the directory as
    // their argument.
    void (*plant)(const TempDir& dir);
};

TEST(TimedChild, AnythingAlreadyInTheOutputFilesPlaceIsLeftAloneAndNothingRuns) {
    for (const PlantedCase& c : {
             PlantedCase{"a link to a file", [](const TempDir& d) { fs::create_symlink("victim.txt", d.file("~")); }},
             PlantedCase{"a link to nowhere", [](const TempDir& d) { fs::create_symlink("new.txt", d.file("~")); }},
             PlantedCase{"a file", [](const TempDir& d) { writeFileBytes(d.file("~"), "alt"); }},
         }) {
        TempDir dir;
        writeFileBytes(dir.file("victim.txt"), "nicht anfassen");
        c.plant(dir);
        const TimedChildResult r = runWithTimeLimit(
            {"/bin/sh", "-c", "echo lief > ran; echo ausgabe"}, dir.path().string(), "~", std::chrono::seconds(30));
        EXPECT_EQ(r.outcome, TimedChildResult::Outcome::notStarted) << c.what;
        // EEXIST is what an exclusive create reports for a file and for a link alike, even for a
        // link whose target does not exist.
        EXPECT_EQ(r.startError, EEXIST) << c.what;
        EXPECT_EQ(readFileBytes(dir.file("victim.txt")), "nicht anfassen") << c.what;
        // This file would appear if the output were opened through the link to nowhere.
        EXPECT_FALSE(fs::exists(dir.file("new.txt"))) << c.what;
        // The command leaves this trace apart from its output, so its absence shows that the
        // command never ran.
        EXPECT_FALSE(fs::exists(dir.file("ran"))) << c.what;
    }
}

TEST(TimedChild, TheOutputGoesIntoANewFileOfTheOwnersAlone) {
    TempDir dir;
    const TimedChildResult r = runWithTimeLimit(
        {"/bin/sh", "-c", "echo aus; echo fehler >&2; exit 3"}, dir.path().string(), "~", std::chrono::seconds(30));
    EXPECT_EQ(r.outcome, TimedChildResult::Outcome::exited);
    EXPECT_EQ(r.exitCode, 3);
    // Both streams end up in the one file, in the order in which they were written.
    EXPECT_EQ(readFileBytes(dir.file("~")), "aus\nfehler\n");
    struct stat st {};
    // lstat does not follow links, so the mode checked is that of the entry itself.
    ASSERT_EQ(::lstat(dir.file("~").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// TMPDIR for the length of a test.
class TemporaryRoot {
public:
    // Null removes the variable for the scope; an empty string sets it to empty, which is a case
    // of its own.
    explicit TemporaryRoot(const char* value) {
        // The old value is copied at once, since a later setenv or unsetenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        if (value)
            ::setenv("TMPDIR", value, 1);
        else
            ::unsetenv("TMPDIR");
    }
    ~TemporaryRoot() {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TemporaryRoot(const TemporaryRoot&) = delete;
    TemporaryRoot& operator=(const TemporaryRoot&) = delete;

private:
    // Empty when TMPDIR was not set, so that the destructor removes the variable instead of
    // setting it to an empty text.
    std::optional<std::string> old_;
};

TEST(PrivateDirectory, MadeUnderTmpdirForTheOwnerOnlyAndRemovedWithItsContentsButNotWhatLinksReach) {
    TempDir root;
    writeFileBytes(root.file("outside.txt"), "bleibt");
    fs::create_directory(root.file("outside"));
    writeFileBytes(root.file("outside/inner.txt"), "bleibt auch");
    std::string path;
    {
        // TMPDIR ends in a slash here, and the directories must still have the root as their
        // parent. Declared first, the guard is destroyed last, after both directories.
        const TemporaryRoot tmpdir((root.path().string() + "/").c_str());
        const PrivateDirectory a("snibox-compile-");
        const PrivateDirectory b("snibox-compile-");
        path = a.path();
        EXPECT_EQ(fs::path(path).parent_path(), root.path());
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the name begins with the prefix.
        EXPECT_EQ(fs::path(path).filename().string().rfind("snibox-compile-", 0), 0u);
        EXPECT_NE(a.path(), b.path()) << "two runs never share one";
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        writeFileBytes(a.file("~.pas"), "x");
        fs::create_directory(a.file("sub"));
        writeFileBytes(a.file("sub/~.o"), "y");
        fs::create_symlink(root.file("outside.txt"), a.file("link"));
        // The removal has to take the two links themselves: a walk through dirlink would delete
        // inner.txt outside.
        fs::create_directory_symlink(root.file("outside"), a.file("dirlink"));
    }
    // symlink_status does not follow a link, so even a dangling one left at this path would count
    // as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_EQ(readFileBytes(root.file("outside.txt")), "bleibt");
    EXPECT_EQ(readFileBytes(root.file("outside/inner.txt")), "bleibt auch");
}

TEST(PrivateDirectory, WithoutTmpdirInTmpAndAnUnwritableRootIsAnIoError) {
    {
        const TemporaryRoot unset(nullptr);
        EXPECT_EQ(temporaryDirectoryRoot(), "/tmp");
        const PrivateDirectory dir("snibox-test-");
        EXPECT_EQ(fs::path(dir.path()).parent_path(), "/tmp");
    }
    {
        const TemporaryRoot empty("");
        // An empty TMPDIR counts as none.
        EXPECT_EQ(temporaryDirectoryRoot(), "/tmp");
    }
    // Permission bits do not stop root: this part runs as an ordinary user.
    TempDir root;
    // Mode 0555 lets an ordinary user enter this directory but not create anything in it; 0755 on
    // the root lets that user reach it.
    fs::create_directory(root.file("zu"));
    ::chmod(root.file("zu").c_str(), 0555);
    ::chmod(root.path().c_str(), 0755);
    // The outcome comes back as text and is compared outside: the refused directory and the error
    // number, or "made" and a path, which would then show in the failure message.
    const std::string answer = testing::runUnprivileged([&] {
        const TemporaryRoot tmpdir(root.file("zu").c_str());
        try {
            const PrivateDirectory dir("snibox-compile-");
            return std::string("made ") + dir.path();
        } catch (const IoError& e) {
            return e.fileName() + " " + std::to_string(e.errorNumber());
        }
    });
    EXPECT_EQ(answer, root.file("zu") + " " + std::to_string(EACCES));
}

}  // namespace
}  // namespace snibox
