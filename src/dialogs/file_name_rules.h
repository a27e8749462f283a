#pragma once
// How the file dialog turns what was typed (or taken from the list) into a full path,
// and how it judges that path when OK is pressed.
#include <functional>
#include <string>
#include <string_view>

namespace snibox::dialogs {

using DirectoryTest = std::function<bool(const std::string& path)>;
using ExistsTest = std::function<bool(const std::string& path)>;

// The full path: blanks around the text are dropped; a relative name is taken in
// directory (absolute, ending in "/"); "." and ".." are resolved. When the result names
// nothing that exists, a missing name or extension comes from the wildcard: no name and
// no extension gives the wildcard; no name gives the wildcard's name; no extension gives
// the wildcard's extension, without its "*" and "?" unless the name has wildcards itself.
std::string completeFileName(std::string_view typed, const std::string& directory, const std::string& wildcard,
                             const DirectoryTest& isDir, const ExistsTest& exists);
// The same on the real file system.
std::string completeFileName(std::string_view typed, const std::string& directory, const std::string& wildcard);

// The characters a new file name may not contain.
inline constexpr std::string_view kInvalidNameCharacters = ";,=+<>|\"[] \\";
bool hasInvalidNameCharacters(std::string_view text);

// What OK does with a full path.
enum class FileChoice {
    NewWildcard,       // the name has "*" or "?": list its directory with it
    EnterDirectory,    // an existing directory: list it
    Accept,            // a valid file name: the dialog closes
    InvalidName,       // "Ungültiger Dateiname"
    InvalidDirectory,  // "Ungültiges Laufwerk oder Verzeichnis."
};

// An existing file is always valid; a new name needs an existing directory and none of
// the invalid characters in its name.
FileChoice judgeFileName(const std::string& fullPath, const DirectoryTest& isDir, const ExistsTest& exists);
FileChoice judgeFileName(const std::string& fullPath);

// Splits a name into its name and extension ("test.pas" -> "test", ".pas"; ".pas" ->
// "", ".pas"; "test" -> "test", "").
struct NameParts {
    std::string name;
    std::string extension;
};
NameParts splitName(std::string_view leaf);

}  // namespace snibox::dialogs
