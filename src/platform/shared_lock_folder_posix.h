#ifndef RENUMBER_PLATFORM_SHARED_LOCK_FOLDER_POSIX_H_
#define RENUMBER_PLATFORM_SHARED_LOCK_FOLDER_POSIX_H_

#include <string>

/// Opens, for openat(), the folder that every user's runs share for lock
/// files: the first of /run/lock, /var/lock and /tmp that is root's, sticky
/// and writable by all, so that every user finds the same one. Its path,
/// ending with '/', goes to `folder`. -1 with the reason where none is.
int open_shared_lock_folder(std::string& folder, std::string& reason);

#endif  // RENUMBER_PLATFORM_SHARED_LOCK_FOLDER_POSIX_H_
