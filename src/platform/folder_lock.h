#ifndef RENUMBER_PLATFORM_FOLDER_LOCK_H_
#define RENUMBER_PLATFORM_FOLDER_LOCK_H_

#include <string>

/// What hold_current_folder() got.
enum class FolderHold {
  held,         // the folder is this process's until it ends
  busy,         // another process holds it
  unavailable,  // no lock could be had; the reason says why
};

/// Takes the current folder for this process alone, without waiting and
/// without writing into it. The lock belongs to the folder itself, so every
/// path to it (a link, a bind mount, "..") meets it; the system drops it
/// when the process ends, however it ends. On POSIX it is a flock() on the
/// folder, which holds against every user; where the file system refuses
/// that, or the folder cannot be opened for reading, a flock() on a file
/// named by the folder's device and inode in the state folder, which holds
/// against the same user's runs only. On Windows a named mutex, for all the
/// users of the machine.
FolderHold hold_current_folder(std::string& reason);

#endif  // RENUMBER_PLATFORM_FOLDER_LOCK_H_
