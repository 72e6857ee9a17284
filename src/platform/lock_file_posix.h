#ifndef RENUMBER_PLATFORM_LOCK_FILE_POSIX_H_
#define RENUMBER_PLATFORM_LOCK_FILE_POSIX_H_

#include <sys/types.h>

#include <string>

#include "platform/folder_lock.h"

/// Takes a flock() on the file `name` in the folder open as `folder` (shown
/// as `shown`, which ends with a separator) until the process ends; the file
/// is removed as the process exits, where the name still stands for it and
/// the folder lets this user remove it. The folder may be shared with other
/// users: a file there is opened as it stands, never followed, truncated or
/// written, and only a regular file counts; one that is missing is made with
/// `mode`, whatever the umask. One process holds one such file at most.
FolderHold hold_lock_file(int folder, const std::string& shown, const std::string& name,
                          mode_t mode, std::string& reason);

/// Removes the lock file held, where one is, as the process's exit does.
/// Safe in a signal handler.
void remove_held_lock_file();

#endif  // RENUMBER_PLATFORM_LOCK_FILE_POSIX_H_
