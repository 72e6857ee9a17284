#include "platform/folder_identity.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "platform/file_system_kind_posix.h"

std::string current_folder_identity(std::string& reason) {
  struct stat folder;
  struct statvfs system;
  if (stat(".", &folder) != 0 || statvfs(".", &system) != 0) {
    reason = std::strerror(errno);
    return {};
  }
  const FileSystemKind kind = file_system_kind(-1);
  if (kind == FileSystemKind::numbered_at_mount) {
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
  struct statx born;
  if (kind != FileSystemKind::unknown && kind != FileSystemKind::overlay &&
      statx(AT_FDCWD, ".", 0, STATX_BTIME, &born) == 0 && (born.stx_mask & STATX_BTIME) != 0)
    identity += ':' + std::to_string(born.stx_btime.tv_sec) + '.' +
                std::to_string(born.stx_btime.tv_nsec);
#endif
  return identity;
}
