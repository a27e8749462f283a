/*
 * Turns a shown directory into the flat, top-down rows of a tree. buildTree picks the form:
 * without an absolute path it lists the drives, otherwise it finds the path's drive, reads the
 * subdirectories from disk and hands both to buildPathTree. The two builders do no disk access
 * themselves; they draw each row's lines into its text and keep the full path beside it, so a
 * row's path need not be recovered from its text.
 */
#include "dialogs/directory_tree.h"

#include <algorithm>

#include "dialogs/drive_list.h"
#include "platform/codepage437.h"
#include "platform/directory_listing.h"
#include "platform/text_case.h"

namespace snibox::dialogs {

namespace {

// "/" already ends in the separator, so "usr" below it gives "/usr" and not "//usr".
std::string joinPath(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

Cp437Text branch(int indent, char first, char last) {
    Cp437Text s(static_cast<std::size_t>(indent), ' ');
    s += first;
    s += kTreeLine;
    s += last;
    return s;
}

}  // namespace

DirectoryTree buildDriveTree(const std::vector<std::string>& drives, const std::string& current) {
    DirectoryTree tree;
    tree.entries.push_back({Cp437Text(Cp437View(kDrivesRootText)), {}, true});
    const std::string currentDrive = driveOf(current, drives);
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const bool last = i + 1 == drives.size();
        tree.entries.push_back(
            {branch(0, last ? kTreeCorner : kTreeTee, kTreeLine) + toCp437(drives[i], LineEnds::Glyphs), drives[i]});
        // driveOf falls back to "/", so a current that is no path, such as the root's text,
        // focuses "/" when it is listed.
        if (drives[i] == currentDrive) tree.focused = static_cast<int>(tree.entries.size()) - 1;
    }
    return tree;
}

DirectoryTree buildPathTree(const std::string& directory, const std::string& drive,
                            const std::vector<std::string>& subdirectories) {
    DirectoryTree tree;
    tree.entries.push_back({Cp437Text(Cp437View(kDrivesRootText)), {}, true});
    // The chain from the drive down to the directory.
    std::vector<std::pair<std::string, std::string>> chain{{drive, drive}};  // shown name, path
    // The drive must be the directory or one of its parents. For "/home/me/src" on "/home/me",
    // substr(9) leaves "src"; "/" is its own separator, so only 1 is skipped there. When both are
    // equal there is nothing to split, and substr would throw for a start past the end.
    if (directory.size() > drive.size()) {
        std::string rest = directory.substr(drive == "/" ? 1 : drive.size() + 1);
        std::string path = drive;
        std::size_t start = 0;
        while (start < rest.size()) {
            std::size_t end = rest.find('/', start);
            if (end == std::string::npos) end = rest.size();
            const std::string name = rest.substr(start, end - start);
            // Doubled or trailing slashes give empty pieces, which must not become rows.
            if (!name.empty()) {
                path = joinPath(path, name);
                chain.emplace_back(name, path);
            }
            start = end + 1;
        }
    }
    int indent = 0;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // The down tee sits two columns right of the corner, exactly where the next row, indented
        // by 2 more, begins its own line.
        const bool hasBelow = i + 1 < chain.size() || !subdirectories.empty();
        tree.entries.push_back(
            {branch(indent, kTreeCorner, hasBelow ? kTreeDown : kTreeLine) + toCp437(chain[i].first, LineEnds::Glyphs),
             chain[i].second});
        indent += 2;
    }
    // Taken before the subdirectories are added, while the directory itself is still the last row:
    // "/a/b" on "/" gives rows 0 to 3 and focus 3.
    tree.focused = static_cast<int>(tree.entries.size()) - 1;
    const std::string& shown = chain.back().second;
    for (std::size_t i = 0; i < subdirectories.size(); ++i) {
        const bool last = i + 1 == subdirectories.size();
        tree.entries.push_back(
            {branch(indent, last ? kTreeCorner : kTreeTee, kTreeLine) + toCp437(subdirectories[i], LineEnds::Glyphs),
             joinPath(shown, subdirectories[i])});
    }
    return tree;
}

std::vector<std::string> listSubdirectories(const std::string& directory) {
    std::vector<std::string> names;
    DirectoryRead read = listDirectory(directory);
    for (DirectoryItem& item : read.items)
        if (item.kind == EntryKind::Directory && !item.name.empty() && item.name.front() != '.')
            names.push_back(std::move(item.name));
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = compareIgnoringAsciiCase(a, b);
        // Names that differ only in case, such as "Src" and "src", fall back to byte order, so
        // their order is fixed.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

DirectoryTree buildTree(const std::string& shown, bool drivesOnly, const std::vector<std::string>& drives) {
    if (drivesOnly || shown == kDrivesRootText || shown.empty() || shown.front() != '/')
        return buildDriveTree(drives, shown);
    return buildPathTree(shown, driveOf(shown, drives), listSubdirectories(shown));
}

}  // namespace snibox::dialogs
