#ifndef RENUMBER_PLATFORM_FOLDER_IDENTITY_H_
#define RENUMBER_PLATFORM_FOLDER_IDENTITY_H_

#include <string>

/// What tells the current folder apart from any other folder, whatever path
/// reaches it: on POSIX the file system's id (its device where it gives none)
/// and the folder's inode number, with its birth time where the file system
/// keeps one (an inode number is given again to a folder made anew); on Windows the volume's serial number and
/// the folder's file index. As stable as the file system keeps those: across
/// a remount or a reboot on most disk file systems, not on every FUSE mount
/// or removable stick. Empty, with the reason, when it cannot be told.
std::string current_folder_identity(std::string& reason);

#endif  // RENUMBER_PLATFORM_FOLDER_IDENTITY_H_
