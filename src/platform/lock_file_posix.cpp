#include "platform/lock_file_posix.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The same file, as stat() tells it.
bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock file held: its folder, its name there and its descriptor.
int held_folder = -1;
std::string held_name;
int held_fd = -1;

constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The file as it stands, or made anew where it is missing; -1 with errno
// otherwise, EEXIST where another run made it meanwhile. Opened for writing
// where this user may (NFS grants an exclusive lock on no other), for
// reading where only that is allowed. Never with O_CREAT on a name that is
// there: in a sticky folder, fs.protected_regular refuses that for another
// user's file.
int open_lock_file(int folder, const char* name, mode_t mode, bool& made) {
  made = false;
  int fd = openat(folder, name, O_RDWR | kOpen);
  if (fd < 0 && errno == EACCES) fd = openat(folder, name, O_RDONLY | kOpen);
  if (fd >= 0 || errno != ENOENT) return fd;
  fd = openat(folder, name, O_RDWR | O_CREAT | O_EXCL | kOpen, mode);
  made = fd >= 0;
  return fd;
}

}  // namespace

// Only while the name still stands for the file held: one removed meanwhile
// may have been made anew by another run, which holds it now. In a sticky
// folder another user's file stays, for the next run to take over.
void remove_held_lock_file() {
  struct stat locked {};
  struct stat named {};
  if (held_fd >= 0 && fstat(held_fd, &locked) == 0 &&
      fstatat(held_folder, held_name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      same_file(locked, named))
    unlinkat(held_folder, held_name.c_str(), 0);
}

FolderHold hold_lock_file(int folder, const std::string& shown, const std::string& name,
                          mode_t mode, std::string& reason) {
  const std::string path = shown + name;
  for (int attempt = 0; attempt < 100; ++attempt) {
    bool made = false;
    const int fd = open_lock_file(folder, name.c_str(), mode, made);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      reason = "cannot open '" + path + "': " + std::strerror(errno);
      return FolderHold::unavailable;
    }
    // The umask may have kept others from opening it to lock it too.
    if (made && fchmod(fd, mode) != 0) {
      reason = "cannot change the mode of '" + path + "': " + std::strerror(errno);
      unlinkat(folder, name.c_str(), 0);
      close(fd);
      return FolderHold::unavailable;
    }
    struct stat locked {};
    if (fstat(fd, &locked) != 0) {
      reason = "cannot open '" + path + "': " + std::strerror(errno);
      close(fd);
      return FolderHold::unavailable;
    }
    if (!S_ISREG(locked.st_mode)) {  // a FIFO or a folder put there by someone
      reason = "'" + path + "' is not a regular file";
      close(fd);
      return FolderHold::unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      close(fd);
      if (error == EWOULDBLOCK) return FolderHold::busy;
      reason = "cannot lock '" + path + "': " + std::strerror(error);
      return FolderHold::unavailable;
    }
    // A lock got on a file removed meanwhile counts for nothing.
    struct stat named {};
    if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        same_file(locked, named)) {
      held_folder = folder;
      held_name = name;
      held_fd = fd;
      std::atexit(remove_held_lock_file);
      return FolderHold::held;  // fd stays open until the process ends
    }
    close(fd);
  }
  reason = "'" + path + "' keeps being replaced";
  return FolderHold::unavailable;
}
