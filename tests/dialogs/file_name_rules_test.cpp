// Completing and judging the names chosen in the file dialog.
#include <gtest/gtest.h>

#include <set>

#include "dialogs/file_name_rules.h"

using namespace snibox::dialogs;

namespace {

// A small imagined file system: directories and files by full path.
struct FakeTree {
    std::set<std::string> dirs{"/", "/work", "/work/sub", "/work/src"};
    std::set<std::string> files{"/work/test.pas", "/work/notes", "/work/mit blank.pas"};
    DirectoryTest isDir() const {
        return [this](const std::string& p) {
            std::string q = p;
            while (q.size() > 1 && q.back() == '/') q.pop_back();
            return dirs.count(q) > 0;
        };
    }
    ExistsTest exists() const {
        return [this](const std::string& p) { return files.count(p) > 0 || isDir()(p); };
    }
};

TEST(FileNameRules, CompletionTakesMissingPartsFromTheWildcard) {
    const FakeTree fs;
    struct Case {
        const char* typed;
        const char* wildcard;
        const char* expected;
    } cases[] = {
        {"test", "*.pas", "/work/test.pas"},    // the extension as the wildcard writes it
        {"  neu  ", "*.SWG", "/work/neu.SWG"},  // blanks around the name are dropped
        {"neu", "*.p?s", "/work/neu.ps"},       // without the wildcard characters
        {"t*", "*.pas", "/work/t*.pas"},        // ... unless the name has wildcards
        {".pas", "*.txt", "/work/*.pas"},       // no name: the wildcard's name
        {"", "*.pas", "/work/"},                // an existing directory stays as it is
        {"sub", "*.pas", "/work/sub"},
        {"gibtsnicht/", "*.pas", "/work/gibtsnicht/*.pas"},
        {"../work/src/../neu.txt", "*.pas", "/work/neu.txt"},
        {"/a", "*.pas", "/a.pas"},          // a name from the root
        {"notes", "*.pas", "/work/notes"},  // an existing file is taken as it is
        {"neu", "*.*", "/work/neu"},
        {"neu", "*", "/work/neu"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(completeFileName(c.typed, "/work/", c.wildcard, fs.isDir(), fs.exists()), c.expected)
            << "typed \"" << c.typed << "\" with " << c.wildcard;
}

TEST(FileNameRules, JudgingTheChosenPath) {
    const FakeTree fs;
    struct Case {
        const char* path;
        FileChoice expected;
    } cases[] = {
        {"/work/*.txt", FileChoice::NewWildcard},
        {"/work/sub/t?st.pas", FileChoice::NewWildcard},
        {"/nirgends/*.pas", FileChoice::InvalidDirectory},
        {"/work/*/x.pas", FileChoice::InvalidDirectory},
        {"/work/sub", FileChoice::EnterDirectory},
        {"/work/test.pas", FileChoice::Accept},
        {"/work/neu.pas", FileChoice::Accept},
        {"/work/mit blank.pas", FileChoice::Accept},  // it exists: no reason to refuse it
        {"/work/neu datei.pas", FileChoice::InvalidName},
        {"/work/a;b.pas", FileChoice::InvalidName},
        {"/nirgends/neu.pas", FileChoice::InvalidName},
    };
    for (const Case& c : cases) EXPECT_EQ(judgeFileName(c.path, fs.isDir(), fs.exists()), c.expected) << c.path;
    for (char bad : std::string(kInvalidNameCharacters))
        EXPECT_EQ(judgeFileName(std::string("/work/a") + bad + "b", fs.isDir(), fs.exists()), FileChoice::InvalidName)
            << "character " << bad;
    EXPECT_EQ(kInvalidNameCharacters.size(), 12u);
}

}  // namespace
