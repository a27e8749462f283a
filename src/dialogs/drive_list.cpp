/*
 * Reduces the mount table to the places a user would pick as a drive, and maps paths back to them.
 * driveList takes the mounts, the home directory and the directory test as arguments, and
 * systemDrives supplies those of the running system. Paths lose trailing slashes before any
 * comparison, since duplicates are found by plain string equality and isInside expects a place
 * without one.
 */
#include "dialogs/drive_list.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/file_helpers.h"

namespace snibox::dialogs {

namespace {

constexpr std::array<std::string_view, 28> kPseudoTypes = {
    "proc",     "sysfs",      "cgroup",    "cgroup2",         "devpts",      "devtmpfs",    "tmpfs",
    "ramfs",    "securityfs", "pstore",    "efivarfs",        "bpf",         "debugfs",     "tracefs",
    "configfs", "fusectl",    "mqueue",    "hugetlbfs",       "autofs",      "binfmt_misc", "rpc_pipefs",
    "nsfs",     "squashfs",   "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal", "devfs",       "none"};

constexpr std::array<std::string_view, 4> kSystemPlaces = {"/proc", "/sys", "/dev", "/run"};

// The character after the prefix must be a slash, so "/home/meg" is not inside "/home/me". With
// "/" as the place only "/" itself matches.
bool isInside(std::string_view path, std::string_view place) {
    return path == place ||
           (path.size() > place.size() && path.substr(0, place.size()) == place && path[place.size()] == '/');
}

// A lone "/" stays, and an empty path stays empty.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

// The whole type must match, case included; a type not in the table counts as a real file system.
bool isPseudoFileSystem(const std::string& type) {
    return std::find(kPseudoTypes.begin(), kPseudoTypes.end(), type) != kPseudoTypes.end();
}

std::vector<std::string> driveList(const std::vector<MountEntry>& mounts, const std::string& home,
                                   const std::function<bool(const std::string&)>& isDir) {
    std::vector<std::string> drives{"/"};
    const std::string homeDir = withoutTrailingSlash(home);
    // "/" is already in the list, so a home of "/" is not added again.
    if (!homeDir.empty() && homeDir.front() == '/' && homeDir != "/" && isDir(homeDir)) drives.push_back(homeDir);
    std::vector<std::string> others;
    for (const MountEntry& m : mounts) {
        const std::string point = withoutTrailingSlash(m.mountPoint);
        if (point.empty() || point.front() != '/' || isPseudoFileSystem(m.type)) continue;
        const bool systemPlace = std::any_of(kSystemPlaces.begin(), kSystemPlaces.end(), [&](std::string_view p) {
            // Removable media are mounted below "/run/media", so "/run/media/me/stick" is kept
            // while "/run/user/1000" is dropped.
            return isInside(point, p) && !isInside(point, "/run/media");
        });
        if (systemPlace) continue;
        if (std::find(drives.begin(), drives.end(), point) != drives.end()) continue;
        if (std::find(others.begin(), others.end(), point) != others.end()) continue;
        if (!isDir(point)) continue;  // a file mounted over a file (/etc/hosts in a container)
        others.push_back(point);
    }
    // Only the other mounts are sorted, which keeps "/" and the home directory in front.
    std::sort(others.begin(), others.end());
    drives.insert(drives.end(), others.begin(), others.end());
    return drives;
}

std::vector<std::string> systemDrives() {
    return driveList(readMountTable(), homeDirectory(), [](const std::string& p) { return isDirectory(p); });
}

std::string driveOf(const std::string& path, const std::vector<std::string>& drives) {
    // "/" is the starting value because isInside cannot match it as a parent. For "/home/me/src"
    // with "/home" and "/home/me", the longer "/home/me" wins whatever the order of drives.
    std::string best = "/";
    for (const std::string& d : drives)
        if (d != "/" && isInside(path, d) && d.size() > best.size()) best = d;
    return best;
}

}  // namespace snibox::dialogs
