#ifndef RENUMBER_PLATFORM_FILE_SYSTEM_KIND_POSIX_H_
#define RENUMBER_PLATFORM_FILE_SYSTEM_KIND_POSIX_H_

/// What a file system does with the numbers it gives files and folders.
enum class FileSystemKind {
  /// The system could not be asked (or is not Linux).
  unknown,
  /// Inode numbers, as a listing gives them, stay with a file across renames
  /// and remounts: ext2-4, xfs, btrfs, tmpfs, f2fs, zfs, jfs, reiserfs,
  /// ntfs3, bcachefs.
  lasting_ids,
  /// Numbers made up anew at each mount: FAT and exFAT from where an entry
  /// lies or as it is first looked up, FUSE from what the daemon has in hand,
  /// under a device number that changes with the order of mounts.
  numbered_at_mount,
  /// overlayfs: a file or folder of the lower layer may get new numbers, or
  /// be born anew, when it is copied up.
  overlay,
  /// Any other: its numbers are not known to last.
  other,
};

/// The kind of the file system that holds the folder open as `fd` (-1: the
/// current folder).
FileSystemKind file_system_kind(int fd);

#endif  // RENUMBER_PLATFORM_FILE_SYSTEM_KIND_POSIX_H_
