/*
 * Handles a typed name in two steps: completeFileName makes it a full path and fills gaps from the
 * wildcard, then judgeFileName decides what that path leads to. Both ask about the disk only
 * through the two tests passed in; the short overloads pass the real ones. What already exists
 * takes precedence over completion and over the rules for new names.
 */
#include "dialogs/file_name_rules.h"

#include "platform/file_helpers.h"
#include "platform/wildcard.h"

namespace snibox::dialogs {

namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string withoutWildcards(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '*' && c != '?') out += c;
    // "*.*" has the extension ".*", which shrinks to a bare "."; dropping it gives "test" and not
    // "test.".
    return out == "." ? std::string() : out;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // The slash is kept, so a leaf can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string leafOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

NameParts splitName(std::string_view leaf) {
    // The last dot counts: "a.tar.gz" splits into "a.tar" and ".gz". In "test." the extension is
    // ".", not empty, so completion adds none.
    const auto dot = leaf.rfind('.');
    if (dot == std::string_view::npos) return {std::string(leaf), {}};
    return {std::string(leaf.substr(0, dot)), std::string(leaf.substr(dot))};
}

bool hasInvalidNameCharacters(std::string_view text) {
    return text.find_first_of(kInvalidNameCharacters) != std::string_view::npos;
}

std::string completeFileName(std::string_view typed, const std::string& directory, const std::string& wildcard,
                             const DirectoryTest& isDir, const ExistsTest& exists) {
    const std::string_view name = trimBlanks(typed);
    std::string path =
        (!name.empty() && name.front() == '/') ? std::string(name) : addBackslash(directory) + std::string(name);
    path = absolutePath(path);
    // An existing "makefile" is returned as it is, without gaining ".pas" from the wildcard.
    if (isDir(path) || exists(path)) return path;

    const std::string dir = directoryOf(path);
    const NameParts typedParts = splitName(leafOf(path));
    const NameParts wild = splitName(wildcard);
    std::string leaf;
    if (typedParts.name.empty() && typedParts.extension.empty()) {
        leaf = wildcard;
    } else if (typedParts.name.empty()) {
        // ".inc" with "*.pas" gives "*.inc".
        leaf = wild.name + typedParts.extension;
    } else if (typedParts.extension.empty()) {
        // With "*.p?s", "test" becomes "test.ps", a usable file name, while "te*" becomes
        // "te*.p?s" and remains a pattern.
        leaf = typedParts.name + (hasWildcard(typedParts.name) ? wild.extension : withoutWildcards(wild.extension));
    } else {
        leaf = typedParts.name + typedParts.extension;
    }
    return dir + leaf;
}

std::string completeFileName(std::string_view typed, const std::string& directory, const std::string& wildcard) {
    return completeFileName(typed, directory, wildcard, isDirectory, fileExists);
}

FileChoice judgeFileName(const std::string& fullPath, const DirectoryTest& isDir, const ExistsTest& exists) {
    const std::string dir = directoryOf(fullPath);
    const std::string leaf = leafOf(fullPath);
    // Tested first and on the whole path, so a name with "*" or "?" is taken as a pattern even if
    // such a file exists.
    if (hasWildcard(fullPath))
        return isDir(dir.empty() ? std::string("/") : dir) ? FileChoice::NewWildcard : FileChoice::InvalidDirectory;
    if (isDir(fullPath)) return FileChoice::EnterDirectory;
    // This must precede the character check: "my file.pas" has a blank, so it is accepted when it
    // exists but refused as a new name.
    if (exists(fullPath)) return FileChoice::Accept;
    if (leaf.empty() || hasInvalidNameCharacters(leaf) || !isDir(dir)) return FileChoice::InvalidName;
    return FileChoice::Accept;
}

FileChoice judgeFileName(const std::string& fullPath) { return judgeFileName(fullPath, isDirectory, fileExists); }

}  // namespace snibox::dialogs
