#ifndef RENUMBER_PLATFORM_STATE_FOLDER_H_
#define RENUMBER_PLATFORM_STATE_FOLDER_H_

#include <string>

/// The folder that keeps renumber's run records, ending with the separator:
/// $XDG_STATE_HOME/renumber/ where XDG_STATE_HOME is an absolute path, else
/// ~/.local/state/renumber/; %LOCALAPPDATA%\renumber\ on Windows. With
/// `make`, the folders that are missing are made, for the user alone (0700
/// on POSIX). False, with the reason, when there is no such folder.
bool state_folder(bool make, std::string& folder, std::string& reason);

#endif  // RENUMBER_PLATFORM_STATE_FOLDER_H_
