#include "platform/folder_identity.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#if defined(__linux__)
#include <sys/vfs.h>
#endif

namespace {

// Whether the file system of the current folder numbers its folders anew at
// each mount: FAT and exFAT number them as they are first looked up, so that
// after a remount another folder may get the number this one had; FUSE
// mounts give what the daemon makes up, under a device number that changes
// with the order of mounts.
bool numbers_made_up() {
#if defined(__linux__)
  struct statfs kind;
  if (statfs(".", &kind) != 0) return false;
  switch (static_cast<unsigned long>(kind.f_type)) {
    case 0x65735546UL:  // FUSE
    case 0x4D44UL:      // FAT
    case 0x2011BAB0UL:  // exFAT
      return true;
    default:
      return false;
  }
#else
  return false;
#endif
}

}  // namespace

std::string current_folder_identity(std::string& reason) {
  struct stat folder;
  struct statvfs system;
  if (stat(".", &folder) != 0 || statvfs(".", &system) != 0) {
    reason = std::strerror(errno);
    return {};
  }
  if (numbers_made_up()) {
    reason = "its file system numbers folders anew at each mount";
    return {};
  }
  const auto volume = system.f_fsid != 0 ? static_cast<std::uint64_t>(system.f_fsid)
                                         : static_cast<std::uint64_t>(folder.st_dev);
  std::string identity =
      std::to_string(volume) + ':' + std::to_string(static_cast<std::uint64_t>(folder.st_ino));
#ifdef STATX_BTIME
  // A folder removed and made anew often gets the old one's inode (ext4):
  // its birth time, where the file system keeps one, tells the two apart.
  // Not on overlayfs, where a folder of the lower layer is born anew, with
  // its inode number kept, when the run's first rename copies it up.
  constexpr decltype(statfs::f_type) kOverlay = 0x794c7630;
  struct statfs kind;
  struct statx born;
  if (statfs(".", &kind) == 0 && kind.f_type != kOverlay &&
      statx(AT_FDCWD, ".", 0, STATX_BTIME, &born) == 0 && (born.stx_mask & STATX_BTIME) != 0)
    identity += ':' + std::to_string(born.stx_btime.tv_sec) + '.' +
                std::to_string(born.stx_btime.tv_nsec);
#endif
  return identity;
}
