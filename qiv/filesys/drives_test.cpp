/*
 * Checks the mount-table parsing on a fixed table, and the drive queries against the running
 * system's own mounts.
 */
#include "qiv/filesys/drives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qiv {
namespace {

TEST(Drives, MountTableBecomesDriveList) {
  const std::string table =
      "proc /proc proc rw 0 0\n"
      "/dev/vda / ext4 rw 0 0\n"
      "tmpfs /dev/shm tmpfs rw 0 0\n"
      "cgroup /sys/fs/cgroup/cpu cgroup rw 0 0\n"
      "server:/export /mnt/my\\040share nfs4 rw 0 0\n"
      "tmpfs /tmp tmpfs rw 0 0\n"
      "/dev/sr0 /media/cd iso9660 ro 0 0\n"
      "garbage\n"
      "/dev/vdb /tmp ext4 rw 0 0\n";
  // Of these nine lines, proc, /dev/shm, the cgroup mount and the garbage line are dropped. The
  // escaped blank in "my\040share" is decoded.
  const std::vector<detail::TMountEntry> drives = detail::DrivesOfMountTable(table);
  std::vector<std::string> points;
  std::vector<int32_t> types;
  for (const detail::TMountEntry& d : drives) {
    points.push_back(d.MountPoint);
    types.push_back(detail::DriveTypeOfMount(d));
  }
  // The later mount on /tmp replaces the tmpfs but keeps its drive number.
  EXPECT_EQ(points, (std::vector<std::string>{"/", "/mnt/my share", "/tmp", "/media/cd"}));
  EXPECT_EQ(types[1], DRIVE_REMOTE);
  EXPECT_EQ(types[3], DRIVE_CDROM);
  EXPECT_EQ(detail::DriveTypeOfMount({"tmpfs", "/run/x", "tmpfs"}), DRIVE_RAMDISK);
  // /dev/none does not resolve, so the removable check fails and ext4 falls back to fixed.
  EXPECT_EQ(detail::DriveTypeOfMount({"/dev/none", "/x", "ext4"}), DRIVE_FIXED);
}

TEST(Drives, QueriesOnThisSystem) {
  TStringList list;
  list.Add(u"stale");
  BuildDriveList(list);
  ASSERT_GT(list.Count(), 0);
  EXPECT_EQ(list.IndexOf(u"stale"), -1);
  EXPECT_GE(DiskFreeExtended(0), 0);
  EXPECT_NE(GetDiskDriveType(0), DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(GetDiskDriveType(26), DRIVE_UNKNOWN);
  EXPECT_EQ(DiskFreeExtended(26), -1);
  EXPECT_TRUE(DiskIsReadOnly(26));
  // A number equal to the drive count is the first missing drive. It is reported as NO_ROOT_DIR,
  // not UNKNOWN, because it is at most 25.
  if (list.Count() < 26) {
    const auto missing = static_cast<uint8_t>(list.Count());
    EXPECT_EQ(GetDiskDriveType(missing), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(DiskFreeExtended(missing), -1);
  }
}

}  // namespace
}  // namespace qiv
