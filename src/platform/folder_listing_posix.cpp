/*
 * Lists the current folder with inode numbers as ids, but only where the file system's kind says
 * they last. The listing, current_folder_ids_last() and ids_last() all rest on file_system_kind().
 */
#include "platform/folder_listing.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/file_system_kind_posix.h"

namespace {

// Whether a file in the folder open as `fd` (-1: the current folder) is told
// by its inode number; elsewhere by its name alone.
bool ids_last(int fd) { return file_system_kind(fd) == FileSystemKind::lasting_ids; }

}  // namespace

bool list_folder(const std::function<void(std::string_view name, std::uint64_t id)>& each,
                 std::string& reason) {
  DIR* folder = opendir(".");
  if (folder == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  // Asked once, of the folder being read, so that one listing never mixes ids and zeros by kind.
  const bool with_ids = ids_last(dirfd(folder));
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(folder);
    if (entry == nullptr) break;
    const char* name = entry->d_name;
    // Skips just "." and ".."; names such as ".a" or "..a" go through.
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    each(std::string_view(name), with_ids ? static_cast<std::uint64_t>(entry->d_ino) : 0);
  }
  // Kept before closedir(), which may change errno.
  const int error = errno;
  closedir(folder);
  if (error != 0) {
    reason = std::strerror(error);
    return false;
  }
  return true;
}

bool current_folder_ids_last() { return ids_last(-1); }

// Does not check the file system's kind itself, so ask current_folder_ids_last() first. Any
// lstat() failure gives 0.
std::uint64_t entry_id(const char* name) {
  struct stat entry;
  if (lstat(name, &entry) != 0) return 0;
  return static_cast<std::uint64_t>(entry.st_ino);
}

bool names_are_case_blind() { return false; }
