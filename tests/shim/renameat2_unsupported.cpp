// Preloaded into renumber, this makes the system's no-replace rename answer
// "not supported", as some file systems do, so that the fallback runs.
#include <cerrno>

extern "C" int renameat2(int, const char*, int, const char*, unsigned int) {
  errno = EINVAL;
  return -1;
}
