// One shell per file: how a tool that hands every rename to a command
// interpreter works.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shell_per_file N\n");
    return 2;
  }
  const long n = std::atol(argv[1]);
  char command[128];
  for (long i = 1; i <= n; ++i) {
    std::snprintf(command, sizeof command, "mv -n subtask1_%02ld.txt .%ld.in", i, i);
    if (std::system(command) != 0) return 1;
  }
  return 0;
}
