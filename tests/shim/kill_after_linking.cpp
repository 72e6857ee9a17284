// Preloaded into renumber, this kills it with SIGKILL as soon as linkat()
// has given an entry the name in RENUMBER_TEST_KILL_AFTER_LINKING: the
// link-then-remove rename is cut short between its two steps, as only
// SIGKILL or a power cut can cut it, and the entry stands under both names.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern "C" int linkat(int from_folder, const char* from, int to_folder, const char* to,
                      int flags) {
  using Linkat = int (*)(int, const char*, int, const char*, int);
  static const Linkat system_linkat = reinterpret_cast<Linkat>(dlsym(RTLD_NEXT, "linkat"));
  const int result = system_linkat(from_folder, from, to_folder, to, flags);
  const char* name = std::getenv("RENUMBER_TEST_KILL_AFTER_LINKING");
  if (result == 0 && name != nullptr && std::strcmp(name, to) == 0) kill(getpid(), SIGKILL);
  return result;
}
