#ifndef RENUMBER_PLATFORM_FOLDER_IDENTITY_H_
#define RENUMBER_PLATFORM_FOLDER_IDENTITY_H_

#include <string>

/// Opaque bytes that tell the current folder apart from every other, by
/// whatever path it is reached: its file system and inode number (and birth
/// time where kept), on Windows its volume and file index. Stable across a
/// remount on most disk file systems; on Linux, FAT, exFAT and FUSE mounts,
/// where after a remount another folder may show this one's numbers, give
/// none. Empty, with the reason, when it cannot be told.
std::string current_folder_identity(std::string& reason);

#endif  // RENUMBER_PLATFORM_FOLDER_IDENTITY_H_
