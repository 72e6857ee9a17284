/*
 * Asks lstat(), which sees a link itself, dangling or not.
 */
#include "platform/entry_exists.h"

#include <sys/stat.h>

bool entry_exists(const char* name) {
  struct stat entry;
  return lstat(name, &entry) == 0;
}
