#include "platform/folder_lock.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/lock_file_posix.h"
#include "platform/shared_lock_folder_posix.h"
#include "platform/state_folder.h"

namespace {

// `<dev>-<ino>.lock`: the folder's name among lock files.
std::string lock_file_name(const struct stat& folder) {
  return std::to_string(static_cast<std::uintmax_t>(folder.st_dev)) + "-" +
         std::to_string(static_cast<std::uintmax_t>(folder.st_ino)) + ".lock";
}

// A flock() on the folder itself: held, busy, or unavailable where it cannot
// be opened (write and search but no read: a drop box) or locked (NFS: EBADF
// or ENOLCK; FUSE: EOPNOTSUPP or ENOSYS).
FolderHold lock_folder_itself() {
  const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FolderHold::unavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderHold::held;  // fd stays open
  const int error = errno;
  close(fd);
  return error == EWOULDBLOCK ? FolderHold::busy : FolderHold::unavailable;
}

// `renumber-<dev>-<ino>.lock` in the folder every user shares for lock files.
FolderHold hold_shared_file(const struct stat& folder, std::string& reason) {
  std::string shown;
  const int shared = open_shared_lock_folder(shown, reason);
  if (shared < 0) return FolderHold::unavailable;
  const FolderHold hold =
      hold_lock_file(shared, shown, "renumber-" + lock_file_name(folder), 0644, reason);
  if (hold != FolderHold::held) close(shared);  // held: the file's removal needs it
  return hold;
}

// `<dev>-<ino>.lock` in the state folder, for the same user's runs.
FolderHold hold_own_file(const struct stat& folder, std::string& reason) {
  std::string shown;
  if (!state_folder(true, shown, reason)) return FolderHold::unavailable;
  const int own = open(shown.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (own < 0) {
    reason = "cannot open '" + shown + "': " + std::strerror(errno);
    return FolderHold::unavailable;
  }
  const FolderHold hold = hold_lock_file(own, shown, lock_file_name(folder), 0600, reason);
  if (hold != FolderHold::held) close(own);
  return hold;
}

// Whether some user may write and search the folder but not read it, and so
// cannot lock it, going by its mode bits.
bool locked_out_writers(const struct stat& folder) {
  const auto writes_unread = [&folder](mode_t read, mode_t write, mode_t search) {
    return (folder.st_mode & (read | write | search)) == (write | search);
  };
  return writes_unread(S_IRUSR, S_IWUSR, S_IXUSR) || writes_unread(S_IRGRP, S_IWGRP, S_IXGRP) ||
         writes_unread(S_IROTH, S_IWOTH, S_IXOTH);
}

}  // namespace

void drop_folder_lock_file() { remove_held_lock_file(); }

FolderHold hold_current_folder(std::string& reason) {
  const FolderHold itself = lock_folder_itself();
  if (itself == FolderHold::busy) return FolderHold::busy;
  struct stat folder {};
  if (stat(".", &folder) != 0) {
    reason = std::strerror(errno);
    return itself == FolderHold::held ? FolderHold::held_in_part : FolderHold::unavailable;
  }
  // Taken even where the folder is locked: a user who cannot lock the folder
  // meets this run on the shared file only.
  const FolderHold shared = hold_shared_file(folder, reason);
  if (shared == FolderHold::held || shared == FolderHold::busy) return shared;
  if (itself == FolderHold::held)
    return locked_out_writers(folder) ? FolderHold::held_in_part : FolderHold::held;
  std::string own_reason;
  switch (hold_own_file(folder, own_reason)) {
    case FolderHold::held:
      return FolderHold::held_in_part;  // the shared file's reason says why
    case FolderHold::busy:
      return FolderHold::busy;
    default:
      reason = own_reason;
      return FolderHold::unavailable;
  }
}
