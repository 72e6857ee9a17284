/*
 * Packs what one stat() of the current folder tells into a byte string, meant to be compared whole
 * with another.
 */
#include "platform/folder_stamp.h"

#include <cstdint>

#include <sys/stat.h>

// The modification and change times, to the nanosecond where kept.
#if defined(__APPLE__)
#define RENUMBER_MODIFIED st_mtimespec
#define RENUMBER_CHANGED st_ctimespec
#else
#define RENUMBER_MODIFIED st_mtim
#define RENUMBER_CHANGED st_ctim
#endif

std::string current_folder_stamp() {
  struct stat folder;
  if (stat(".", &folder) != 0) return {};
  // Eight fields of one width leave no padding, whose stray bytes could make equal stamps differ.
  const std::int64_t parts[] = {static_cast<std::int64_t>(folder.st_dev),
                                static_cast<std::int64_t>(folder.st_ino),
                                folder.RENUMBER_MODIFIED.tv_sec,
                                folder.RENUMBER_MODIFIED.tv_nsec,
                                folder.RENUMBER_CHANGED.tv_sec,
                                folder.RENUMBER_CHANGED.tv_nsec,
                                static_cast<std::int64_t>(folder.st_size),
                                static_cast<std::int64_t>(folder.st_nlink)};
  // 64 bytes, zeros among them: the length is passed, as a C string would end at the first zero.
  return std::string(reinterpret_cast<const char*>(parts), sizeof parts);
}
