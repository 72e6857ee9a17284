#include "platform/state_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes `folder` and every missing folder above it, each for the user alone.
bool make_folders(const std::string& folder, std::string& reason) {
  for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
    const std::string part = folder.substr(0, at);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = "cannot make '" + part + "': " + std::strerror(errno);
      return false;
    }
    if (at == std::string::npos) return true;
  }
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
