/*
 * Works out the lock file name that stands for a folder and removes such files for a whole tree.
 * The shared folder is opened only to learn its name, and an empty name means there is none.
 */
#include "support/shared_lock_file_posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/shared_lock_folder_posix.h"

namespace fs = std::filesystem;

namespace {

// The shared folder, ending with '/', or "".
std::string shared_folder() {
  std::string folder;
  std::string reason;
  const int fd = open_shared_lock_folder(folder, reason);
  if (fd < 0) return "";
  close(fd);
  return folder;
}

fs::path lock_file_in(const std::string& shared, const fs::path& folder) {
  struct stat info {};
  // stat follows links, so a link and its folder share one name. Device 2049 and inode 77 give
  // "renumber-2049-77.lock". The folder must still exist.
  if (shared.empty() || stat(folder.c_str(), &info) != 0) return {};
  return shared + "renumber-" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino) +
         ".lock";
}

}  // namespace

fs::path shared_lock_file(const fs::path& folder) { return lock_file_in(shared_folder(), folder); }

void remove_shared_lock_files(const fs::path& top) {
  const std::string shared = shared_folder();
  if (shared.empty()) return;
  std::error_code ignored;
  // The iterator below does not visit `top` itself.
  fs::remove(lock_file_in(shared, top), ignored);
  for (fs::recursive_directory_iterator entry(top, ignored), end; entry != end;
       entry.increment(ignored)) {
    // A link is skipped because its lock name would be that of the folder it points to, perhaps
    // outside `top`.
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
      fs::remove(lock_file_in(shared, entry->path()), ignored);
  }
}
