#include "platform/state_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/state_folder_posix.h"

namespace {

// Puts the entry of `folder`, just made, on disk in the folder above it:
// otherwise a power cut could take the folder, and the records written in it
// since, while the renames they stand for stay.
bool flush_entry(const std::string& folder, std::string& reason) {
  const std::size_t slash = folder.rfind('/');
  const std::string above = slash == 0 ? std::string("/") : folder.substr(0, slash);
  const int fd = open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A file system that cannot flush a folder says EINVAL: nothing more to do.
  if (fd >= 0 && (fsync(fd) == 0 || errno == EINVAL)) {
    close(fd);
    return true;
  }
  reason = "cannot flush '" + above + "': " + std::strerror(errno);
  if (fd >= 0) close(fd);
  return false;
}

// Makes `folder` and every missing folder above it, each for the user alone
// and on disk in the one above; where it is there already, that takes one
// call.
bool make_folders(const std::string& folder, std::string& reason) {
  if (mkdir(folder.c_str(), 0700) == 0) return flush_entry(folder, reason);
  if (errno == EEXIST) return true;
  const std::size_t slash = folder.rfind('/');
  if (errno == ENOENT && slash != std::string::npos && slash > 0) {
    if (!make_folders(folder.substr(0, slash), reason)) return false;
    if (mkdir(folder.c_str(), 0700) == 0) return flush_entry(folder, reason);
    if (errno == EEXIST) return true;
  }
  reason = "cannot make '" + folder + "': " + std::strerror(errno);
  return false;
}

// Why the folder `name`, as fstat gave `info`, may not hold the user's
// records; "" when it may.
std::string not_own(const std::string& name, const struct stat& info) {
  if (info.st_uid != geteuid()) return "'" + name + "' is not yours";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "'" + name + "' is writable by others";
  return "";
}

}  // namespace

int open_state_folder(const std::string& folder, bool make, std::string& reason) {
  reason.clear();
  std::string name = folder;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  if (make && !make_folders(name, reason)) return -1;
  const int fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat entry;
    if (lstat(name.c_str(), &entry) != 0) {
      if (errno != ENOENT) reason = "cannot open '" + name + "': " + std::strerror(errno);
    } else if (S_ISLNK(entry.st_mode)) {
      reason = "'" + name + "' is a symbolic link";
    } else if (!S_ISDIR(entry.st_mode)) {
      reason = "'" + name + "' is not a folder";
    } else {
      reason = "cannot open '" + name + "': " + std::strerror(error);
    }
    return -1;
  }
  // Checked as opened: nothing below is reached by a path again.
  struct stat info;
  struct stat parent;
  if (fstat(fd, &info) != 0 || fstatat(fd, "..", &parent, 0) != 0) {
    reason = "cannot open '" + name + "': " + std::strerror(errno);
  } else if ((reason = not_own(name, info)).empty()) {
    // Whoever may rename entries of the folder above could swap this one:
    // its owner, unless the user or root, and its group or all, unless sticky.
    const std::size_t slash = name.rfind('/');
    const std::string above = slash == 0 ? std::string("/") : name.substr(0, slash);
    if (parent.st_uid != geteuid() && parent.st_uid != 0)
      reason = "'" + above + "' is not yours";
    else if ((parent.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (parent.st_mode & S_ISVTX) == 0)
      reason = "'" + above + "' is writable by others";
  }
  if (reason.empty()) return fd;
  close(fd);
  return -1;
}

bool state_folder(bool make, std::string& folder, std::string& reason) {
  const char* state_home = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  if (state_home != nullptr && state_home[0] == '/') {
    folder = std::string(state_home) + "/renumber";
  } else if (home != nullptr && home[0] == '/') {
    folder = std::string(home) + "/.local/state/renumber";
  } else {
    reason = "neither XDG_STATE_HOME nor HOME names a folder";
    return false;
  }
  while (folder.size() > 1 && folder[folder.size() - 2] == '/') folder.erase(folder.size() - 2, 1);
  if (make && !make_folders(folder, reason)) return false;
  folder += '/';
  return true;
}
