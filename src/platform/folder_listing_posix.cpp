#include "platform/folder_listing.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#if defined(__linux__)
#include <sys/vfs.h>
#endif

namespace {

// Whether the folder open as `fd` (-1: the current folder) is on a file system whose inode numbers,
// as a listing gives them, stay with a file across renames and remounts.
// FAT and exFAT make them up from where an entry lies, FUSE mounts from
// what the kernel has in hand, overlayfs may change them as it copies a file
// up: there a file is told by its name alone.
bool ids_last(int fd) {
#if defined(__linux__)
  struct statfs info;
  if ((fd >= 0 ? fstatfs(fd, &info) : statfs(".", &info)) != 0) return false;
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0x01021994UL:  // tmpfs
    case 0xF2F52010UL:  // f2fs
    case 0x2FC12FC1UL:  // zfs
    case 0x3153464AUL:  // jfs
    case 0x52654973UL:  // reiserfs
    case 0x7366746EUL:  // ntfs3
    case 0xCA451A4EUL:  // bcachefs
      return true;
    default:
      return false;
  }
#else
  (void)fd;
  return false;
#endif
}

}  // namespace

bool list_folder(const std::function<void(std::string_view name, std::uint64_t id)>& each,
                 std::string& reason) {
  DIR* folder = opendir(".");
  if (folder == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  const bool with_ids = ids_last(dirfd(folder));
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(folder);
    if (entry == nullptr) break;
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    each(std::string_view(name), with_ids ? static_cast<std::uint64_t>(entry->d_ino) : 0);
  }
  const int error = errno;
  closedir(folder);
  if (error != 0) {
    reason = std::strerror(error);
    return false;
  }
  return true;
}

std::uint64_t entry_id(const char* name) {
  struct stat entry;
  if (!ids_last(-1) || lstat(name, &entry) != 0) return 0;
  return static_cast<std::uint64_t>(entry.st_ino);
}

bool names_are_case_blind() { return false; }
