#ifndef RENUMBER_PLATFORM_STATE_FOLDER_POSIX_H_
#define RENUMBER_PLATFORM_STATE_FOLDER_POSIX_H_

#include <string>

/// Opens the state folder `folder` (as state_folder() gives it) to work in
/// through openat() and the like, once it is found to be the user's own, as
/// the system opened it: not a symbolic link, a folder owned by the
/// effective user that no one else may write to, in a folder that others
/// may not write to unless it is sticky. With `make`, the missing folders
/// are made first. -1 with the reason, naming the folder, when it is not
/// the user's own; -1 with an empty reason when it is missing.
int open_state_folder(const std::string& folder, bool make, std::string& reason);

#endif  // RENUMBER_PLATFORM_STATE_FOLDER_POSIX_H_
