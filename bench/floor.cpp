// The floor: exactly the system calls that renaming one subtask set of N
// files needs, and nothing more: one write of the echoed line and one
// no-replace rename per file.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: floor N\n");
    return 2;
  }
  const long n = std::atol(argv[1]);
  char line[128];
  for (long i = 1; i <= n; ++i) {
    const int length = std::snprintf(line, sizeof line, "ren subtask1_%02ld.txt .%ld.in\n", i, i);
    if (write(1, line, static_cast<size_t>(length)) != length) return 1;
    char* source = line + 4;
    char* blank = std::strchr(source, ' ');
    *blank = '\0';
    line[length - 1] = '\0';
    if (renameat2(AT_FDCWD, source, AT_FDCWD, blank + 1, RENAME_NOREPLACE) != 0) return 1;
  }
  return 0;
}
