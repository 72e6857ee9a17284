#include "platform/folder_listing.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>

bool list_folder(const std::function<void(std::string_view name)>& each, std::string& reason) {
  DIR* folder = opendir(".");
  if (folder == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(folder);
    if (entry == nullptr) break;
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    each(std::string_view(name));
  }
  const int error = errno;
  closedir(folder);
  if (error != 0) {
    reason = std::strerror(error);
    return false;
  }
  return true;
}

bool names_are_case_blind() { return false; }
