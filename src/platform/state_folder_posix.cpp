#include "platform/state_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes `folder` and every missing folder above it, each for the user alone;
// where it is there already, that takes one call.
bool make_folders(const std::string& folder, std::string& reason) {
  if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return true;
  const std::size_t slash = folder.rfind('/');
  if (errno == ENOENT && slash != std::string::npos && slash > 0) {
    if (!make_folders(folder.substr(0, slash), reason)) return false;
    if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return true;
  }
  reason = "cannot make '" + folder + "': " + std::strerror(errno);
  return false;
}

}  // namespace

bool state_folder(bool make, std::string& folder, std::string& reason) {
  const char* state_home = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  if (state_home != nullptr && state_home[0] == '/') {
    folder = std::string(state_home) + "/renumber";
  } else if (home != nullptr && home[0] == '/') {
    folder = std::string(home) + "/.local/state/renumber";
  } else {
    reason = "neither XDG_STATE_HOME nor HOME names a folder";
    return false;
  }
  while (folder.size() > 1 && folder[folder.size() - 2] == '/') folder.erase(folder.size() - 2, 1);
  if (make && !make_folders(folder, reason)) return false;
  folder += '/';
  return true;
}

bool current_folder_path(std::string& path, std::string& reason) {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) {
      reason = std::strerror(errno);
      return false;
    }
    buffer.resize(buffer.size() * 2);
  }
  path = buffer.data();
  return true;
}
