// One command interpreter per file: each rename handed to the system's
// command interpreter through system(), as `mv -n` on POSIX and as cmd.exe's
// built-in `ren` on Windows.
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
const char kFormat[] = "ren subtask1_%02ld.txt .%ld.in";
#else
const char kFormat[] = "mv -n subtask1_%02ld.txt .%ld.in";
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: system_per_file N\n");
    return 2;
  }
  const long n = std::atol(argv[1]);
  char command[128];
  for (long i = 1; i <= n; ++i) {
    std::snprintf(command, sizeof command, kFormat, i, i);
    if (std::system(command) != 0) return 1;
  }
  return 0;
}
