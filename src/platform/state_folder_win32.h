#ifndef RENUMBER_PLATFORM_STATE_FOLDER_WIN32_H_
#define RENUMBER_PLATFORM_STATE_FOLDER_WIN32_H_

#include <string>

/// Whether the state folder `folder` (as state_folder() gives it) may hold
/// the user's records: a folder, not a symbolic link or junction (a reparse
/// point). With `make`, the missing folders are made first. False with the
/// reason, naming the folder, when it may not; with an empty reason when it
/// is missing. Its owner is not checked: %LOCALAPPDATA% is the user's alone
/// as Windows makes it.
bool own_state_folder(const std::string& folder, bool make, std::string& reason);

#endif  // RENUMBER_PLATFORM_STATE_FOLDER_WIN32_H_
