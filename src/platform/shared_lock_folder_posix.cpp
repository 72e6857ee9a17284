#include "platform/shared_lock_folder_posix.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Root's, sticky (no user can remove or replace another's file there) and
// open to all: told by stat(), which every user gets alike.
bool shared_by_all(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == 0 && (info.st_mode & S_ISVTX) != 0 &&
         (info.st_mode & S_IRWXO) == S_IRWXO;
}

}  // namespace

int open_shared_lock_folder(std::string& folder, std::string& reason) {
  for (const char* candidate : {"/run/lock", "/var/lock", "/tmp"}) {
    struct stat info {};
    if (stat(candidate, &info) != 0 || !shared_by_all(info)) continue;
    const int fd = open(candidate, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      reason = "cannot open '" + std::string(candidate) + "': " + std::strerror(errno);
      return -1;
    }
    if (fstat(fd, &info) != 0 || !shared_by_all(info)) {
      reason = "'" + std::string(candidate) + "' keeps being replaced";
      close(fd);
      return -1;
    }
    folder = std::string(candidate) + "/";
    return fd;
  }
  reason = "none of /run/lock, /var/lock and /tmp is a folder for every user's lock files";
  return -1;
}
