/*
 * Compares two names by lstat() and unlinks the first where both are one file.
 */
#include "platform/second_link.h"

#include <sys/stat.h>
#include <unistd.h>

bool drop_second_link(const char* name, const char* other) {
  struct stat one;
  struct stat two;
  if (lstat(name, &one) != 0 || lstat(other, &two) != 0) return false;
  // Inode numbers are unique only within a device.
  if (!S_ISREG(one.st_mode) || one.st_dev != two.st_dev || one.st_ino != two.st_ino ||
      one.st_nlink < 2)
    return false;
  return unlink(name) == 0;
}
