// Preloaded into renumber, this has flock() on a folder refused with "No
// locks available", as a network file system may refuse it, so that the
// lock file fallback runs. Other files are locked as the system locks them.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

extern "C" int flock(int fd, int operation) {
  struct stat file {};
  if (fstat(fd, &file) == 0 && S_ISDIR(file.st_mode)) {
    errno = ENOLCK;
    return -1;
  }
  return static_cast<int>(syscall(SYS_flock, fd, operation));
}
