#ifndef RENUMBER_PLATFORM_FOLDER_LOCK_H_
#define RENUMBER_PLATFORM_FOLDER_LOCK_H_

#include <string>

/// What hold_current_folder() got.
enum class FolderHold {
  held,          // the folder is this process's until it ends
  held_in_part,  // as held, but other users' runs may not be kept out; the reason says why
  busy,          // another process holds it
  unavailable,   // no lock could be had; the reason says why
};

/// Takes the current folder for this process alone until it ends, however it
/// ends, without waiting or writing into it. The lock is the folder's, met by
/// every path to it, and holds against every user. On POSIX it is a flock()
/// on the folder, where it can be opened and locked, and one on a lock file
/// named by its identity in a folder shared by every user, which keeps out
/// the users who cannot lock the folder itself. Where that file cannot be
/// had either, a lock file in the state folder keeps out the same user's
/// runs only: held_in_part.
FolderHold hold_current_folder(std::string& reason);

/// Lets go of the lock file that hold_current_folder() took, where it took
/// one, as the process's exit does: for a run about to end by a signal.
/// Safe in a signal handler.
void drop_folder_lock_file();

#endif  // RENUMBER_PLATFORM_FOLDER_LOCK_H_
