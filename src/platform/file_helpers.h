#pragma once
// Small file and path helpers shared by every subsystem. Paths are byte strings as the
// system gives them; "/" separates directories.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace snibox {

// True when a directory entry of that name exists: a file, a directory or anything else.
bool fileExists(const std::string& name);
// True when the process could make the path its current directory.
bool isDirectory(const std::string& path);
// Appends "/" unless the path already ends in one (an empty path stays empty).
std::string addBackslash(std::string_view path);
// Deletes the file when it exists; true when nothing is left under that name.
bool deleteIfExists(const std::string& name);

// The name of an existing entry in the same directory whose name equals the last path
// component without regard to case; the exact name wins when it exists.
std::optional<std::string> findIgnoringCase(const std::string& path);

// Free bytes for an unprivileged user on the file system of the given directory
// (the current directory by default); nullopt when it cannot be asked.
std::optional<std::uint64_t> freeDiskSpace(const std::string& directory = ".");

// The directory of the running program, ending in "/".
std::string programDirectory();
// The current directory, absolute, without a trailing "/" (except for "/").
std::string currentDirectory();

// Path pieces, in the manner of splitting into directory, name and extension.
struct PathParts {
    std::string directory;  // with trailing "/", or empty
    std::string name;       // without extension
    std::string extension;  // with its ".", or empty
};
PathParts splitPath(std::string_view path);

// Absolute form of a path, "." and ".." resolved textually (symlinks are not followed).
std::string absolutePath(std::string_view path);

// The file a path names once every symbolic link in its place is followed: chains too, a
// relative link read from the directory of the link. A path that is no link comes back as
// it is, so does one whose link names a file that does not exist yet (the link's end).
// Throws IoError (ELOOP) for a circle of links.
std::string followLinks(const std::string& path);

// The longest name in bytes that the directory takes for an entry (NAME_MAX when the
// file system does not say).
std::size_t longestNameIn(const std::string& directory);
// The path with its last component made short enough for its directory. A name that is
// too long loses bytes just before its last keepEnding bytes; a mark made from the whole
// name ("~" and eight hex digits) takes their place, so that long names differing only in
// the bytes cut still give different names. A name that fits comes back as it is.
std::string fitNameToDirectory(const std::string& path, std::size_t keepEnding);

}  // namespace snibox
