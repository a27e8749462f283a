// The directory tree's entries and their branches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "dialogs/directory_tree.h"
#include "platform/codepage437.h"

using namespace snibox;
using namespace snibox::dialogs;
using namespace snibox::testing;
using ::testing::ElementsAre;

namespace {

// Checks the trees shown for choosing a directory: the drawn branches, the paths behind the
// entries and the focused index. Most trees are built from plain values, so only the last test
// needs a real directory. drawn turns each entry's text from code page 437 into UTF-8, which lets
// the expectations spell out the line characters.
std::vector<std::string> drawn(const DirectoryTree& tree) {
    std::vector<std::string> out;
    for (const TreeEntry& e : tree.entries) out.push_back(toUtf8(e.text, LineEnds::Glyphs));
    return out;
}

TEST(DirectoryTree, PathTreeFromTheDriveDownWithSubdirectories) {
    const DirectoryTree tree = buildPathTree("/home/anna/swag", "/home/anna", {"alt", "neu"});
    EXPECT_THAT(drawn(tree), ElementsAre("Laufwerke", "└─┬/home/anna", "  └─┬swag", "    ├──alt", "    └──neu"));
    // Entry 0 is the heading and 1 the drive, so 2 is the current directory; its subdirectories
    // follow.
    EXPECT_EQ(tree.focused, 2);
    EXPECT_TRUE(tree.entries[0].drivesRoot);
    EXPECT_EQ(tree.entries[1].path, "/home/anna");
    EXPECT_EQ(tree.entries[3].path, "/home/anna/swag/alt");
}

TEST(DirectoryTree, RootWithoutSubdirectoriesEndsTheBranch) {
    EXPECT_THAT(drawn(buildPathTree("/", "/", {})), ElementsAre("Laufwerke", "└──/"));
    const DirectoryTree tree = buildPathTree("/usr/lib", "/", {"x"});
    EXPECT_THAT(drawn(tree), ElementsAre("Laufwerke", "└─┬/", "  └─┬usr", "    └─┬lib", "      └──x"));
    EXPECT_EQ(tree.entries[4].path, "/usr/lib/x");
    // Joining below the drive "/" must not double the slash: "/usr", not "//usr".
    EXPECT_EQ(tree.entries[2].path, "/usr");
}

TEST(DirectoryTree, DriveTreeFocusesTheCurrentDrive) {
    // The path lies below both "/" and "/home/anna"; the longer match wins, which is index 2 after
    // the heading.
    const DirectoryTree tree = buildDriveTree({"/", "/home/anna", "/mnt/daten"}, "/home/anna/swag");
    EXPECT_THAT(drawn(tree), ElementsAre("Laufwerke", "├──/", "├──/home/anna", "└──/mnt/daten"));
    EXPECT_EQ(tree.focused, 2);
    EXPECT_EQ(tree.entries[3].path, "/mnt/daten");
}

TEST(DirectoryTree, BuildTreeReadsSubdirectoriesAndKnowsTheRootEntry) {
    TempDir dir;
    makeDir(dir, "Beta");
    makeDir(dir, "alpha");
    makeDir(dir, ".versteckt");
    makeFile(dir, "datei");
    const std::string shown = dir.path().string();
    const DirectoryTree tree = buildTree(shown, false, {"/"});
    // Guards the index size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(tree.entries.size(), 4u);
    EXPECT_EQ(tree.entries[static_cast<std::size_t>(tree.focused)].path, shown);
    // "alpha" before "Beta" shows that the order ignores case; "datei" would sort last if files
    // were listed.
    EXPECT_EQ(tree.entries[tree.entries.size() - 2].path, shown + "/alpha");
    EXPECT_EQ(tree.entries.back().path, shown + "/Beta");
    // The drive list is reached in two ways: by the heading's text as the path, or by the flag,
    // which overrides a real path.
    EXPECT_EQ(drawn(buildTree(kDrivesRootText, false, {"/"})), (std::vector<std::string>{"Laufwerke", "└──/"}));
    EXPECT_EQ(drawn(buildTree(shown, true, {"/"})), (std::vector<std::string>{"Laufwerke", "└──/"}));
}

}  // namespace
