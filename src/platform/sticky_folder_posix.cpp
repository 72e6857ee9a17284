/*
 * Follows a symbolic link to the folder with stat() but not one at the entry, whose own owner is
 * what lstat() reports.
 */
#include "platform/sticky_folder_posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/folder_of_posix.h"

bool sticky_folder_keeps(const char* name) {
  const uid_t user = geteuid();
  if (user == 0) return false;
  struct stat folder;
  if (stat(folder_of(name).c_str(), &folder) != 0) return false;
  if ((folder.st_mode & S_ISVTX) == 0 || folder.st_uid == user) return false;
  struct stat entry;
  return lstat(name, &entry) == 0 && entry.st_uid != user;
}
