#include "platform/sticky_folder_posix.h"

#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder that holds `name`.
std::string folder_of(const char* name) {
  const char* slash = std::strrchr(name, '/');
  if (slash == nullptr) return ".";
  if (slash == name) return "/";
  return std::string(name, slash);
}

}  // namespace

bool sticky_folder_keeps(const char* name) {
  const uid_t user = geteuid();
  if (user == 0) return false;
  struct stat folder;
  if (stat(folder_of(name).c_str(), &folder) != 0) return false;
  if ((folder.st_mode & S_ISVTX) == 0 || folder.st_uid == user) return false;
  struct stat entry;
  return lstat(name, &entry) == 0 && entry.st_uid != user;
}
