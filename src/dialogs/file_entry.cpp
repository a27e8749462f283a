/*
 * Reads a directory into the file dialog's list. The wildcard overload only wraps its pattern in a
 * name test; the other filters the items, stops at the limit, sorts with fileEntryLess and appends
 * "..". Because the limit applies before sorting, a truncated list holds the first items read, not
 * the first by name.
 */
#include "dialogs/file_entry.h"

#include <algorithm>
#include <new>

#include "platform/codepage437.h"
#include "platform/directory_listing.h"
#include "platform/file_helpers.h"
#include "platform/text_case.h"
#include "platform/wildcard.h"

namespace snibox::dialogs {

Cp437Text FileEntry::displayText() const {
    Cp437Text text = toCp437(name, LineEnds::Glyphs);
    if (directory) text += '/';
    return text;
}

bool fileEntryLess(const FileEntry& a, const FileEntry& b) {
    // Two parent entries compare as equal, as std::sort needs for a strict order.
    if (a.isParent() != b.isParent()) return b.isParent();
    if (a.directory != b.directory) return !a.directory;
    const int c = compareIgnoringAsciiCase(a.name, b.name);
    if (c != 0) return c < 0;
    return a.name < b.name;
}

FileListing readFileList(const std::string& directory, const std::string& wildcard, std::size_t limit) {
    return readFileList(
        directory, [&wildcard](std::string_view name) { return matchesWildcard(wildcard, name); }, limit);
}

FileListing readFileList(const std::string& directory, const NameMatch& match, std::size_t limit) {
    FileListing listing;
    DirectoryRead read = listDirectory(directory);
    listing.readable = read.ok;
    try {
        for (DirectoryItem& item : read.items) {
            // This also drops any "." and ".." that were read, so the only parent entry is the one
            // appended below.
            if (item.name.empty() || item.name.front() == '.') continue;
            // Directories bypass the name test, so they stay reachable under any wildcard.
            const bool wanted = item.kind == EntryKind::Directory || (item.kind == EntryKind::File && match(item.name));
            if (!wanted) continue;
            // Checked before adding, so exactly limit wanted items are not truncated; one more
            // sets the flag.
            if (listing.entries.size() >= limit) {
                listing.truncated = true;
                break;
            }
            listing.entries.push_back(
                {item.kind == EntryKind::Directory, item.modified, item.size, std::move(item.name)});
        }
    } catch (const std::bad_alloc&) {
        // When memory runs out the entries gathered so far are kept and shown as a truncated list.
        listing.truncated = true;
    }
    std::sort(listing.entries.begin(), listing.entries.end(), fileEntryLess);
    // Added even when reading failed, so that the user can still leave the directory.
    if (directory != "/" && !directory.empty()) {
        FileEntry parent;
        parent.directory = true;
        parent.name = "..";
        // The trailing slash of directory makes this "/home/me/..", resolved before the lookup. If
        // that fails the time stays 0.
        if (auto st = statPath(absolutePath(directory + ".."))) parent.modified = st->modified;
        listing.entries.push_back(std::move(parent));
    }
    return listing;
}

}  // namespace snibox::dialogs
