// Mounted file systems as drives: reading the mount table, classifying mounts
// and querying them.

#include "qiv/filesys/drives.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "qiv/filesys/path_names.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// Drive numbers run 0..25. A new mount point past the 26th is dropped, but a later mount on a
// point already listed still replaces that entry.
constexpr std::size_t kMaxDrives = 26;

bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// File systems that the kernel provides for itself rather than for files.
bool IsPseudoFs(const std::string& type) {
  return IsOneOf(type,
                 {"proc",       "sysfs",     "devtmpfs",  "devpts",      "cgroup",   "cgroup2",
                  "securityfs", "pstore",    "debugfs",   "tracefs",     "configfs", "fusectl",
                  "mqueue",     "hugetlbfs", "bpf",       "binfmt_misc", "autofs",   "efivarfs",
                  "rpc_pipefs", "nsfs",      "selinuxfs", "nfsd"});
}

// Matches dir itself or anything that continues with '/'. For example, "/sys/fs" is below "/sys",
// but "/system" is not.
bool IsBelow(const std::string& path, std::string_view dir) {
  return path.compare(0, dir.size(), dir) == 0 &&
         (path.size() == dir.size() || path[dir.size()] == '/');
}

// Undoes the mount table's octal escapes of blanks, tabs, newlines and '\'.
std::string Unescape(const std::string& field) {
  // A backslash counts as an escape only when three octal digits follow and the first is 0-3, so
  // the value stays within one byte. Otherwise the backslash is kept as it is.
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
        field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
      // For example, "\040" gives 0*64 + 4*8 + 0 = 32, a blank, which is how "my\040share" becomes
      // "my share".
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      // Together with the loop's ++i, this steps past the backslash and all three digits.
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::string ReadWholeFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  // A file that cannot be opened gives an empty string, and so no drives.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FirstLineOf(const std::string& name) {
  std::ifstream in(name);
  std::string line;
  std::getline(in, line);
  return line;
}

// The kernel's removable flag of a block device (or of the disk that holds a
// partition).
bool IsRemovableDevice(const std::string& device) {
  // Only device paths under /dev/ can be removable. Entries such as "tmpfs" or "server:/export"
  // are reported as not removable.
  if (device.compare(0, 5, "/dev/") != 0) return false;
  char resolved[PATH_MAX];
  // Resolving links such as per-label device names gives the real node. Its last component names
  // the entry under /sys/class/block.
  if (::realpath(device.c_str(), resolved) == nullptr) return false;
  const std::string name = std::string(resolved).substr(std::string(resolved).rfind('/') + 1);
  char sysPath[PATH_MAX];
  if (::realpath(("/sys/class/block/" + name).c_str(), sysPath) == nullptr) return false;
  std::string dir = sysPath;
  // When no removable flag is read here (an empty first line), the flag of the parent directory is
  // read instead. That parent is the disk that holds the partition.
  if (FirstLineOf(dir + "/removable").empty()) dir = dir.substr(0, dir.rfind('/'));
  return FirstLineOf(dir + "/removable") == "1";
}

bool MountOf(uint8_t drive, detail::TMountEntry& mount) {
  // The table is read again on every query, so a drive number refers to the mounts as they are at
  // the time of the call.
  const std::vector<detail::TMountEntry> drives =
      detail::DrivesOfMountTable(ReadWholeFile("/proc/self/mounts"));
  if (drive >= drives.size()) return false;
  mount = drives[drive];
  return true;
}

}  // namespace

namespace detail {

std::vector<TMountEntry> DrivesOfMountTable(const std::string& table) {
  std::vector<TMountEntry> drives;
  std::istringstream lines(table);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    TMountEntry e;
    // Lines with fewer than three fields, such as "garbage", are skipped. Options and the later
    // fields are ignored.
    if (!(fields >> e.Device >> e.MountPoint >> e.FsType)) continue;
    e.Device = Unescape(e.Device);
    e.MountPoint = Unescape(e.MountPoint);
    // Entries whose mount point is not absolute, or whose file system is the kernel's own, are
    // skipped.
    if (e.MountPoint.empty() || e.MountPoint[0] != '/' || IsPseudoFs(e.FsType)) continue;
    if (IsBelow(e.MountPoint, "/proc") || IsBelow(e.MountPoint, "/sys") ||
        IsBelow(e.MountPoint, "/dev")) {
      continue;
    }
    // A later mount on the same point hides the earlier one; the drive keeps
    // its number.
    auto same = std::find_if(drives.begin(), drives.end(),
                             [&](const TMountEntry& d) { return d.MountPoint == e.MountPoint; });
    // The replacement happens even when 26 drives are already listed.
    if (same != drives.end()) {
      *same = e;
    } else if (drives.size() < kMaxDrives) {
      drives.push_back(e);
    }
  }
  return drives;
}

int32_t DriveTypeOfMount(const TMountEntry& mount) {
  const std::string& t = mount.FsType;
  // File-system types are checked before the device. An iso9660 mount on a removable device is
  // therefore reported as a CD-ROM, and the removable flag is consulted only for other types.
  if (IsOneOf(t, {"tmpfs", "ramfs"})) return DRIVE_RAMDISK;
  if (IsOneOf(t, {"iso9660", "udf"})) return DRIVE_CDROM;
  if (IsOneOf(t, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "9p", "ceph", "glusterfs", "afs",
                  "davfs", "fuse.sshfs", "fuse.rclone", "fuse.gvfsd-fuse"})) {
    return DRIVE_REMOTE;
  }
  if (IsRemovableDevice(mount.Device)) return DRIVE_REMOVABLE;
  return DRIVE_FIXED;
}

}  // namespace detail

void BuildDriveList(TStringList& DriveList) {
  DriveList.Clear();
  for (const detail::TMountEntry& d :
       detail::DrivesOfMountTable(ReadWholeFile("/proc/self/mounts"))) {
    DriveList.Add(Utf8ToString(d.MountPoint));
  }
}

int32_t GetDiskDriveType(uint8_t Drive) {
  // Numbers above 25 are unknown without reading the table. A number in range with no mount gives
  // NO_ROOT_DIR.
  if (Drive > 25) return DRIVE_UNKNOWN;
  detail::TMountEntry mount;
  return MountOf(Drive, mount) ? detail::DriveTypeOfMount(mount) : DRIVE_NO_ROOT_DIR;
}

bool DiskIsReadOnly(uint8_t Drive) {
  detail::TMountEntry mount;
  // A drive that does not exist counts as read-only.
  if (Drive > 25 || !MountOf(Drive, mount)) return true;
  return !detail::ProbeWritable(Utf8ToString(mount.MountPoint), false);
}

int64_t DiskFreeExtended(uint8_t Drive) {
  detail::TMountEntry mount;
  if (Drive > 25 || !MountOf(Drive, mount)) return -1;
  struct statvfs st;
  // The raw mount-point bytes from the table are passed to statvfs without conversion.
  if (::statvfs(mount.MountPoint.c_str(), &st) != 0) return -1;
  // Blocks available to unprivileged users times the fragment size. For example, 1000 blocks of
  // 4096 bytes give 4,096,000.
  return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
}

}  // namespace qiv
