#include "platform/folder_lock.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/state_folder.h"

namespace {

// The same file, as stat() tells it.
bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock file held, and its descriptor, removed as the process exits.
std::string held_file;
int held_fd = -1;

// Only while the name still stands for the file held: one removed meanwhile
// may have been made anew by another run, which holds it now.
void remove_held_file() {
  struct stat locked {};
  struct stat named {};
  if (fstat(held_fd, &locked) == 0 && lstat(held_file.c_str(), &named) == 0 &&
      same_file(locked, named))
    unlink(held_file.c_str());
}

// A flock() on `<dev>-<ino>.lock` in the state folder. Its holder removes the
// file as it exits, so a lock counts only on the file that the name still
// stands for; a lock got on one removed meanwhile is dropped and taken again.
// A run ended by a signal leaves its file, for the next run there to use.
FolderHold hold_by_file(const struct stat& folder, std::string& reason) {
  std::string name;
  if (!state_folder(true, name, reason)) return FolderHold::unavailable;
  name += std::to_string(static_cast<std::uintmax_t>(folder.st_dev)) + "-" +
          std::to_string(static_cast<std::uintmax_t>(folder.st_ino)) + ".lock";
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Open for writing too: NFS grants an exclusive lock on no other.
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      reason = "cannot open '" + name + "': " + std::strerror(errno);
      return FolderHold::unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      close(fd);
      if (error == EWOULDBLOCK) return FolderHold::busy;
      reason = "cannot lock '" + name + "': " + std::strerror(error);
      return FolderHold::unavailable;
    }
    struct stat locked {};
    struct stat named {};
    if (fstat(fd, &locked) == 0 && lstat(name.c_str(), &named) == 0 && same_file(locked, named)) {
      held_file = name;
      held_fd = fd;
      std::atexit(remove_held_file);
      return FolderHold::held;  // fd stays open until the process ends
    }
    close(fd);
  }
  reason = "'" + name + "' keeps being replaced";
  return FolderHold::unavailable;
}

}  // namespace

FolderHold hold_current_folder(std::string& reason) {
  const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderHold::held;  // fd stays open
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return FolderHold::busy;
  }
  // Refused for the folder itself (NFS: EBADF or ENOLCK; FUSE: EOPNOTSUPP
  // or ENOSYS), or it cannot be read: the state folder's lock, by its identity.
  struct stat folder {};
  if (stat(".", &folder) != 0) {
    reason = std::strerror(errno);
    return FolderHold::unavailable;
  }
  return hold_by_file(folder, reason);
}
