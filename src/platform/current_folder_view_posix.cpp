/*
 * Looks at the current folder through readdir() and lstat(), which describes a link itself, so
 * that a dangling one counts as an entry.
 */
#include "platform/current_folder_view.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

bool CurrentFolderView::list(const std::function<void(std::string_view)>& visit,
                             std::string& reason) {
  DIR* folder = opendir(".");
  if (folder == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  // readdir() returns null both at the end and on failure; only an errno cleared before each call
  // tells them apart.
  errno = 0;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") visit(name);
    errno = 0;
  }
  const int error = errno;
  closedir(folder);
  if (error == 0) return true;
  reason = std::strerror(error);
  return false;
}

bool CurrentFolderView::has(const char* name) {
  struct stat entry;
  // EOVERFLOW means the entry is there, but its numbers do not fit the struct.
  return lstat(name, &entry) == 0 || errno == EOVERFLOW;
}

bool CurrentFolderView::drop_second_link(const char* name, const char* other) {
  struct stat one;
  struct stat two;
  if (lstat(name, &one) != 0 || lstat(other, &two) != 0) return false;
  // Equal device and inode make both names one file; with a single link, unlinking would lose it.
  if (!S_ISREG(one.st_mode) || one.st_dev != two.st_dev || one.st_ino != two.st_ino ||
      one.st_nlink < 2)
    return false;
  return unlink(name) == 0;
}
