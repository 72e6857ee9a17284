#include "platform/folder_stamp.h"

#include <cstdint>

#include <sys/stat.h>

std::string current_folder_stamp() {
  struct stat folder;
  if (stat(".", &folder) != 0) return {};
  const std::int64_t parts[] = {static_cast<std::int64_t>(folder.st_dev),
                                static_cast<std::int64_t>(folder.st_ino),
                                folder.st_mtim.tv_sec,
                                folder.st_mtim.tv_nsec,
                                folder.st_ctim.tv_sec,
                                folder.st_ctim.tv_nsec,
                                static_cast<std::int64_t>(folder.st_size),
                                static_cast<std::int64_t>(folder.st_nlink)};
  return std::string(reinterpret_cast<const char*>(parts), sizeof parts);
}
