/*
 * Cuts the path before its last slash: "a/b" gives "a".
 */
#include "platform/folder_of_posix.h"

#include <cstring>

std::string folder_of(const char* name) {
  const char* slash = std::strrchr(name, '/');
  if (slash == nullptr) return ".";
  if (slash == name) return "/";
  return std::string(name, slash);
}
