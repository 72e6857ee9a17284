#include "platform/rename_check.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

bool check_rename(const char* from, const char* to, std::string& reason) {
  struct stat entry;
  if (lstat(from, &entry) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (lstat(to, &entry) == 0) {
    reason = std::strerror(EEXIST);
    return false;
  }
  return true;
}
