#pragma once
// The entries of the change-directory dialog's tree: the root "Laufwerke", then either
// the drives or the drive of the shown directory, the directories down to it and its
// subdirectories, drawn with the line characters of code page 437.
#include <string>
#include <vector>

#include "platform/codepage437.h"

namespace snibox::dialogs {

inline constexpr char kTreeCorner = '\xC0';  // └
inline constexpr char kTreeDown = '\xC2';    // ┬
inline constexpr char kTreeTee = '\xC3';     // ├
inline constexpr char kTreeLine = '\xC4';    // ─

// The root's text (code page 437 and UTF-8 alike).
inline constexpr const char* kDrivesRootText = "Laufwerke";

struct TreeEntry {
    Cp437Text text;           // as drawn
    std::string path;         // the directory (no trailing "/" except for "/"); empty for the root
    bool drivesRoot = false;  // the "Laufwerke" entry
};

struct DirectoryTree {
    std::vector<TreeEntry> entries;
    int focused = 0;
};

// "Laufwerke" and the drives; the drive that holds current is focused.
DirectoryTree buildDriveTree(const std::vector<std::string>& drives, const std::string& current);

// "Laufwerke", the drive, each directory from the drive down to directory, then the
// subdirectories of directory (names, already in order); directory is focused.
DirectoryTree buildPathTree(const std::string& directory, const std::string& drive,
                            const std::vector<std::string>& subdirectories);

// The subdirectories of a directory as the tree lists them: not beginning with ".",
// ascending by name without regard to case. Empty when it cannot be read.
std::vector<std::string> listSubdirectories(const std::string& directory);

// Builds the tree for what the dialog shows: the drives when drivesOnly or when shown is
// the root entry's text, otherwise the path tree of shown.
DirectoryTree buildTree(const std::string& shown, bool drivesOnly, const std::vector<std::string>& drives);

}  // namespace snibox::dialogs
