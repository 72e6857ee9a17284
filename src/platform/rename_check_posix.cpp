#include "platform/rename_check.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/folder_of_posix.h"
#include "platform/sticky_folder_posix.h"

namespace {

bool fail(int error, std::string& reason) {
  reason = std::strerror(error);
  return false;
}

}  // namespace

// In the order in which the system's rename finds them: a read-only file
// system before the names, the names before the folder's permissions, the
// folder's write permission before its sticky bit.
bool check_rename(const char* from, const char* to, std::string& reason) {
  const std::string folder = folder_of(from);
  struct statvfs volume;
  if (statvfs(folder.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0)
    return fail(EROFS, reason);
  struct stat entry;
  if (lstat(from, &entry) != 0) return fail(errno, reason);
  if (lstat(to, &entry) == 0) return fail(EEXIST, reason);
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return fail(errno, reason);
  if (sticky_folder_keeps(from)) return fail(EPERM, reason);
  return true;
}
