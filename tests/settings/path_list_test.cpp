/*
 * Checks addToPathList, which appends a directory to a list whose entries each end in ";" and
 * reports what became of it: added, already listed, too long or invalid. One table holds the list
 * before, the directory, the result and the list after, so a refused directory is also shown to
 * leave the list as it was.
 */
#include "settings/path_list.h"

#include <gtest/gtest.h>

#include "settings/settings.h"

namespace snibox {
namespace {

TEST(PathList, AddsOnceAndOnlyWhileTheListFitsItsSetting) {
    // 119 letters and the closing ";" make 120 characters, a single entry that leaves room for ten
    // more.
    const std::string list120 = std::string(119, 'a') + ";";
    struct Case {
        std::string list;
        std::string directory;
        PathListAddition result;
        std::string after;
    } cases[] = {
        {"", "/lib", PathListAddition::Added, "/lib;"},
        {"/bp/units;", "/lib", PathListAddition::Added, "/bp/units;/lib;"},
        {"/bp/units;/lib;", "/lib", PathListAddition::AlreadyListed, "/bp/units;/lib;"},
        {"/lib;/bp/units;", "/lib", PathListAddition::AlreadyListed, "/lib;/bp/units;"},
        // Names differing in case are two directories; a trailing or doubled "/" names
        // the same one; a longer path ending in the name does not.
        {"/LIB;", "/lib", PathListAddition::Added, "/LIB;/lib;"},
        {"/tmp/o/CaseDir;", "/tmp/o/casedir", PathListAddition::Added, "/tmp/o/CaseDir;/tmp/o/casedir;"},
        {"/tmp/o/casedir;", "/tmp/o/casedir", PathListAddition::AlreadyListed, "/tmp/o/casedir;"},
        {"/a/b/;", "/a/b", PathListAddition::AlreadyListed, "/a/b/;"},
        {"/a/b;", "/a/b/", PathListAddition::AlreadyListed, "/a/b;"},
        {"/a//b;", "/a/b", PathListAddition::AlreadyListed, "/a//b;"},
        {"/;", "/", PathListAddition::AlreadyListed, "/;"},
        {"/a/b;", "/", PathListAddition::Added, "/a/b;/;"},
        {"/a/b;", "/a/bc", PathListAddition::Added, "/a/b;/a/bc;"},
        {"/usr/lib;", "/lib", PathListAddition::Added, "/usr/lib;/lib;"},
        {"/lib/x;", "/lib", PathListAddition::Added, "/lib/x;/lib;"},
        // 120 + 9 + 1 = 130 fits the setting; 121 + 9 + 1 = 131 does not.
        {list120, "/12345678", PathListAddition::Added, list120 + "/12345678;"},
        {"b" + list120, "/12345678", PathListAddition::TooLong, "b" + list120},
        {"", "/a;b", PathListAddition::InvalidName, ""},
    };
    // Not const, because the call edits c.list in place. The trace text is built beforehand and so
    // shows the list as it was given.
    for (Case& c : cases) {
        SCOPED_TRACE(c.list + " + " + c.directory);
        EXPECT_EQ(addToPathList(c.list, c.directory), c.result);
        EXPECT_EQ(c.list, c.after);
        // The limit covers the whole list, including the last ";".
        EXPECT_LE(c.list.size(), kPathCapacity);
    }
}

}  // namespace
}  // namespace snibox
