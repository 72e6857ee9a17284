/*
 * Asks getcwd() for the path, with a larger buffer until it fits.
 */
#include "platform/current_folder_path.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <unistd.h>

bool current_folder_path(std::string& path, std::string& reason) {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only ERANGE means too small a buffer: 4096 grows to 8192, then 16384.
    if (errno != ERANGE) {
      reason = std::strerror(errno);
      return false;
    }
    buffer.resize(buffer.size() * 2);
  }
  path = buffer.data();
  return true;
}
