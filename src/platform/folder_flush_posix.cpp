#include "platform/folder_flush.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

bool flush_current_folder(std::string& reason) {
  const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    reason = std::strerror(errno);
    return false;
  }
  // A file system that cannot flush a folder says EINVAL: nothing more to do.
  const bool flushed = fsync(folder) == 0 || errno == EINVAL;
  if (!flushed) reason = std::strerror(errno);
  close(folder);
  return flushed;
}
