// qiv/filesys/drives.h
//
// Drives are the mounted file systems. Drive number i (0..25) is the i-th
// mount point of the system's mount table (/proc/self/mounts, in mount
// order, each mount point once), leaving out the kernel's own file systems
// (proc, sysfs, cgroup, devpts and the like) and everything mounted below
// /proc, /sys and /dev. BuildDriveList lists the same mount points in the
// same order, so the index of an entry is its drive number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qiv/platform/string_list.h"
#include "qiv/platform/types.h"

namespace qiv {

// Drive types as GetDiskDriveType reports them.
inline constexpr int32_t DRIVE_UNKNOWN = 0;
inline constexpr int32_t DRIVE_NO_ROOT_DIR = 1;
inline constexpr int32_t DRIVE_REMOVABLE = 2;
inline constexpr int32_t DRIVE_FIXED = 3;
inline constexpr int32_t DRIVE_REMOTE = 4;
inline constexpr int32_t DRIVE_CDROM = 5;
inline constexpr int32_t DRIVE_RAMDISK = 6;

// Clears DriveList and adds the mount point of each drive, in drive order
// (at most 26).
void BuildDriveList(TStringList& DriveList);

// The drive's type: 0 for a number above 25, 1 when there is no such drive,
// else 2 removable, 3 fixed, 4 network, 5 optical disc, 6 memory (tmpfs).
int32_t GetDiskDriveType(uint8_t Drive);

// True when no file can be created in the drive's top directory (also for a
// drive that does not exist).
bool DiskIsReadOnly(uint8_t Drive);

// Free bytes on the drive that an unprivileged user may fill, or -1 when the
// drive does not exist or cannot be queried.
int64_t DiskFreeExtended(uint8_t Drive);

namespace detail {

struct TMountEntry {
  std::string Device;
  std::string MountPoint;
  std::string FsType;
};

// The drives of a mount table in the /proc/self/mounts format (octal escapes
// such as "\040" decoded), filtered and ordered as explained above.
std::vector<TMountEntry> DrivesOfMountTable(const std::string& table);

// The drive type of a mount, judged by its file-system type and, for block
// devices, the kernel's removable flag.
int32_t DriveTypeOfMount(const TMountEntry& mount);

}  // namespace detail
}  // namespace qiv
