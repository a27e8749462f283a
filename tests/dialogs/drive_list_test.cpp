// The drives: "/", the home directory and the real mounted file systems.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialogs/drive_list.h"

using namespace snibox;
using namespace snibox::dialogs;
using ::testing::ElementsAre;

namespace {

// Checks the way from the text of a mount table to the drives offered to the user: parsing,
// filtering, and finding the drive a path belongs to. The first two tests work on fixed data, the
// last one on the machine's own mounts.
TEST(DriveList, RealFileSystemsOnlyEachOnceInOrder) {
    const auto mounts = parseMountTable(
        "overlay / overlay rw,relatime 0 0\n"
        "proc /proc proc rw 0 0\n"
        "tmpfs /dev tmpfs rw 0 0\n"
        "sysfs /sys sysfs ro 0 0\n"
        "cgroup /sys/fs/cgroup cgroup2 ro 0 0\n"
        "/dev/sdb1 /mnt/daten ext4 rw 0 0\n"
        "/dev/sdc1 /media/USB\\040Stick vfat rw 0 0\n"
        "/dev/sda2 /etc/hosts ext4 rw 0 0\n"
        "/dev/sda3 /home ext4 rw 0 0\n"
        "/dev/sda3 /mnt/daten ext4 rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/sdd1 /run/media/anna/DISK ext4 rw 0 0\n"
        "/dev/loop0 /snap/core/1 squashfs ro 0 0\n"
        "garbage\n");
    // Fourteen lines go in; "garbage" lacks the fields of a mount and is dropped.
    ASSERT_EQ(mounts.size(), 13u);
    // The table writes a blank as octal \040, which the parser turns back.
    EXPECT_EQ(mounts[6].mountPoint, "/media/USB Stick");
    // Stands in for the disk: a mount on a single file such as /etc/hosts is no drive.
    const auto isDir = [](const std::string& p) { return p != "/etc/hosts"; };
    // The root and the home directory lead, the latter without its final slash; the others follow
    // sorted. /mnt/daten is mounted twice but listed once, and the tmpfs on /run is left out while
    // the disk below it stays.
    EXPECT_THAT(driveList(mounts, "/home/anna/", isDir),
                ElementsAre("/", "/home/anna", "/home", "/media/USB Stick", "/mnt/daten", "/run/media/anna/DISK"));
    EXPECT_THAT(driveList({}, "", isDir), ElementsAre("/"));
}

TEST(DriveList, DriveOfAPathIsTheLongestDriveHoldingIt) {
    const std::vector<std::string> drives{"/", "/home/anna", "/home", "/mnt/daten"};
    EXPECT_EQ(driveOf("/home/anna/swag", drives), "/home/anna");
    // "/home/annabel" begins with the letters of "/home/anna", but a drive must end at a path
    // separator to hold it.
    EXPECT_EQ(driveOf("/home/annabel", drives), "/home");
    EXPECT_EQ(driveOf("/mnt/daten", drives), "/mnt/daten");
    EXPECT_EQ(driveOf("/usr/lib", drives), "/");
}

TEST(DriveList, SystemDrivesBeginWithTheRoot) {
    const auto drives = systemDrives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front(), "/");
    for (const auto& d : drives) {
        EXPECT_FALSE(d.rfind("/proc", 0) == 0 || d.rfind("/sys", 0) == 0) << d;
    }
}

}  // namespace
