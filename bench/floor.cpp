// The floor: exactly the system calls that renaming one subtask set of N
// files needs, and nothing more: one write of the echoed line and one
// no-replace rename per file. With "mixed", the first half of the files are
// a flat set (01.txt, ...) and the rest ten subtasks, as the benchmark's
// --layout mixed makes them.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 3 && std::strcmp(argv[2], "mixed") == 0)) {
    std::fprintf(stderr, "usage: floor N [mixed]\n");
    return 2;
  }
  const long n = std::atol(argv[1]);
  const bool mixed = argc == 3;
  char line[128];
  for (long i = 1; i <= n; ++i) {
    int length = 0;
    if (!mixed)
      length = std::snprintf(line, sizeof line, "ren subtask1_%02ld.txt .%ld.in\n", i, i);
    else if (i <= n / 2)
      length = std::snprintf(line, sizeof line, "ren %02ld.txt .%ld.in\n", i, i);
    else
      length = std::snprintf(line, sizeof line, "ren subtask%ld_%02ld.txt .%ld.in\n",
                             (i - n / 2 - 1) / (n / 20) + 1, (i - n / 2 - 1) % (n / 20) + 1, i);
    if (write(1, line, static_cast<size_t>(length)) != length) return 1;
    char* source = line + 4;
    char* blank = std::strchr(source, ' ');
    *blank = '\0';
    line[length - 1] = '\0';
    if (renameat2(AT_FDCWD, source, AT_FDCWD, blank + 1, RENAME_NOREPLACE) != 0) return 1;
  }
  return 0;
}
