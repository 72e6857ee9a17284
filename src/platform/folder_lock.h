#ifndef RENUMBER_PLATFORM_FOLDER_LOCK_H_
#define RENUMBER_PLATFORM_FOLDER_LOCK_H_

#include <string>

/// What hold_current_folder() got.
enum class FolderHold {
  held,         // the folder is this process's until it ends
  busy,         // another process holds it
  unavailable,  // no lock could be had; the reason says why
};

/// Takes the current folder for this process alone until it ends, however it
/// ends, without waiting or writing into it. The lock is the folder's, met by
/// every path to it, and holds against every user; where a POSIX folder cannot
/// be locked (refused, or unreadable), it is a file's in the state folder and
/// holds against the same user's runs only.
FolderHold hold_current_folder(std::string& reason);

#endif  // RENUMBER_PLATFORM_FOLDER_LOCK_H_
