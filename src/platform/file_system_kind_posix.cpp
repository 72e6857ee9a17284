/*
 * Sorts the file system by the type number that statfs() gives on Linux; elsewhere, or when the
 * call fails, the kind is unknown.
 */
#include "platform/file_system_kind_posix.h"

#if defined(__linux__)
#include <sys/vfs.h>
#endif

FileSystemKind file_system_kind(int fd) {
#if defined(__linux__)
  struct statfs info;
  if ((fd >= 0 ? fstatfs(fd, &info) : statfs(".", &info)) != 0) return FileSystemKind::unknown;
  // The field's type varies between architectures: as a signed 32-bit number, 0x9123683E would be
  // negative and miss its label without the cast.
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
      return FileSystemKind::lasting_ids;
    case 0x65735546UL:  // FUSE
    case 0x4D44UL:      // FAT
    case 0x2011BAB0UL:  // exFAT
      return FileSystemKind::numbered_at_mount;
    case 0x794C7630UL:  // overlayfs
      return FileSystemKind::overlay;
    default:
      // Not `unknown`: the system did answer, with a type not listed here.
      return FileSystemKind::other;
  }
#else
  (void)fd;
  return FileSystemKind::unknown;
#endif
}
