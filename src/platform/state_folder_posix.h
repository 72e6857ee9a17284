#ifndef RENUMBER_PLATFORM_STATE_FOLDER_POSIX_H_
#define RENUMBER_PLATFORM_STATE_FOLDER_POSIX_H_

#include <string>

/// Opens the state folder `folder` (as state_folder() gives it) for openat(),
/// checked as opened to be the user's own: a folder, not a link, the user's,
/// writable by no one else, in a folder of the user's or root's that is
/// writable by its group or others only if sticky. With `make`, missing folders
/// are made first. -1 with the reason, naming the folder, when it is not the
/// user's own; -1 with an empty reason when it is missing.
int open_state_folder(const std::string& folder, bool make, std::string& reason);

#endif  // RENUMBER_PLATFORM_STATE_FOLDER_POSIX_H_
