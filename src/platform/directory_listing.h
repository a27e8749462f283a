#pragma once
// Reading directories and the mount table, and making directories. Names and paths are
// byte strings as the system gives them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snibox {

enum class EntryKind : std::uint8_t {
    File,       // a regular file (or a link to one)
    Directory,  // a directory (or a link to one)
    Other,      // devices, sockets, pipes, links that lead nowhere or in a circle
};

struct DirectoryItem {
    std::string name;
    EntryKind kind = EntryKind::Other;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // seconds since 1970, UTC
};

struct DirectoryRead {
    bool ok = false;                   // false: the directory could not be opened
    std::string errorText;             // the system's text when !ok
    std::vector<DirectoryItem> items;  // without "." and ".."
};

// All entries of a directory; symbolic links are followed for kind, size and time.
DirectoryRead listDirectory(const std::string& directory);

// Kind, size and time of one path, links followed (the item's name is the path); nullopt when it cannot be asked.
std::optional<DirectoryItem> statPath(const std::string& path);

// Creates one directory; on failure the system's text goes to errorText.
bool makeDirectory(const std::string& path, std::string* errorText = nullptr);

// Makes the directory the process's current one.
bool changeDirectory(const std::string& path);

// $HOME, or the password database's home directory; empty when neither is known.
std::string homeDirectory();

struct MountEntry {
    std::string device;
    std::string mountPoint;
    std::string type;
};
// The lines of a mount table in the format of /proc/self/mounts (octal escapes such as
// "\040" for a blank are decoded).
std::vector<MountEntry> parseMountTable(std::string_view text);
// The process's mount table; empty when it cannot be read.
std::vector<MountEntry> readMountTable();

}  // namespace snibox
