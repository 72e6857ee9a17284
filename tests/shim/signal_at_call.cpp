// Preloaded into renumber, this raises a signal at a chosen call that
// renames, links or removes a name (rename, renameat2, linkat, unlink), so
// that a test ends a run at an exact step whatever the machine's speed:
// RENUMBER_SIGNAL_AT="CALL SIGNAL AFTER" raises SIGNAL at the CALLth such
// call, counted from 1, before the call when AFTER is 0, else after it.
// Preloaded before renameat2_unsupported, it counts that shim's refusals.
#include <dlfcn.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

long calls = 0;
long chosen = -1;
int signal_number = 0;
int after = 0;

void read_choice() {
  static bool read = false;
  if (read) return;
  read = true;
  const char* choice = std::getenv("RENUMBER_SIGNAL_AT");
  if (choice == nullptr) return;
  char* end = nullptr;
  chosen = std::strtol(choice, &end, 10);
  signal_number = static_cast<int>(std::strtol(end, &end, 10));
  after = static_cast<int>(std::strtol(end, &end, 10));
}

template <typename Function>
Function next_of(const char* name) {
  void* found = dlsym(RTLD_NEXT, name);
  Function function;
  std::memcpy(&function, &found, sizeof function);
  return function;
}

// Runs `call`, raising the chosen signal around it when its turn has come.
template <typename Call>
int counted(Call call) {
  read_choice();
  const bool hit = ++calls == chosen;
  if (hit && after == 0) raise(signal_number);
  const int result = call();
  const int error = errno;
  if (hit && after != 0) raise(signal_number);
  errno = error;
  return result;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  static const auto real = next_of<int (*)(const char*, const char*)>("rename");
  return counted([&] { return real(from, to); });
}

extern "C" int renameat2(int from_dir, const char* from, int to_dir, const char* to,
                         unsigned int flags) {
  static const auto real =
      next_of<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  return counted([&] { return real(from_dir, from, to_dir, to, flags); });
}

extern "C" int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) {
  static const auto real = next_of<int (*)(int, const char*, int, const char*, int)>("linkat");
  return counted([&] { return real(from_dir, from, to_dir, to, flags); });
}

extern "C" int unlink(const char* name) {
  static const auto real = next_of<int (*)(const char*)>("unlink");
  return counted([&] { return real(name); });
}
