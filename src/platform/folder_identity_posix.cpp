#include "platform/folder_identity.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <sys/stat.h>
#include <sys/statvfs.h>

std::string current_folder_identity(std::string& reason) {
  struct stat folder;
  struct statvfs system;
  if (stat(".", &folder) != 0 || statvfs(".", &system) != 0) {
    reason = std::strerror(errno);
    return {};
  }
  const auto volume = system.f_fsid != 0 ? static_cast<std::uint64_t>(system.f_fsid)
                                         : static_cast<std::uint64_t>(folder.st_dev);
  return std::to_string(volume) + ':' + std::to_string(static_cast<std::uint64_t>(folder.st_ino));
}
