// One command interpreter per file, on Windows: each rename handed to
// cmd.exe's built-in ren through system().
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cmd_per_file N\n");
    return 2;
  }
  const long n = std::atol(argv[1]);
  char command[128];
  for (long i = 1; i <= n; ++i) {
    std::snprintf(command, sizeof command, "ren subtask1_%02ld.txt .%ld.in", i, i);
    if (std::system(command) != 0) return 1;
  }
  return 0;
}
