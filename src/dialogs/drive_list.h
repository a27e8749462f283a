#pragma once
// The "drives" of this system: "/", the home directory and the mount points of the real
// file systems (not proc, sys, cgroup, device, temporary-memory and similar ones).
#include <functional>
#include <string>
#include <vector>

#include "platform/directory_listing.h"

namespace snibox::dialogs {

// True for the types of file systems that hold no user files.
bool isPseudoFileSystem(const std::string& type);

// "/" first, then the home directory, then the other mount points in ascending order;
// each once, without a trailing "/", and only when isDir says it is a directory.
std::vector<std::string> driveList(const std::vector<MountEntry>& mounts, const std::string& home,
                                   const std::function<bool(const std::string&)>& isDir);
// The drives of the running system.
std::vector<std::string> systemDrives();

// The drive that holds the path: the longest drive that is the path or one of its
// parents ("/" when none is).
std::string driveOf(const std::string& path, const std::vector<std::string>& drives);

}  // namespace snibox::dialogs
