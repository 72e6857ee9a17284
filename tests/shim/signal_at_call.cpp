// Preloaded into renumber, this raises a signal at a chosen call that
// renames, links or removes a name (rename, renameat2, linkat, unlink), so
// that a test ends a run at an exact step whatever the machine's speed.
// RENUMBER_SIGNAL_AT="CALL SIGNAL AFTER" raises SIGNAL before the call when
// AFTER is 0, else after it. CALL is a count from 1 over all such calls, or
// ">NAME": the first call that gives an entry NAME (before: that tries to;
// after: that did). So ">.2.in 9 1" is SIGKILL between the link and the
// removal of a rename by link, the cut that only SIGKILL or a power cut makes.
// CALL "write" raises SIGNAL before the first write to an ordinary file,
// such as a run record's first lines (renames write none). Preloaded before
// renameat2_unsupported, it counts that shim's refusals.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

long calls = 0;
long chosen = -1;
bool chosen_write = false;
const char* chosen_name = nullptr;  // in the environment, ended by a space
std::size_t chosen_length = 0;
int signal_number = 0;
int after = 0;
bool raised = false;

void read_choice() {
  static bool read = false;
  if (read) return;
  read = true;
  const char* choice = std::getenv("RENUMBER_SIGNAL_AT");
  if (choice == nullptr) return;
  char* end = nullptr;
  if (std::strncmp(choice, "write ", 6) == 0) {
    chosen_write = true;
    end = const_cast<char*>(choice + 5);
  } else if (choice[0] == '>') {
    chosen_name = choice + 1;
    chosen_length = std::strcspn(chosen_name, " ");
    end = const_cast<char*>(chosen_name + chosen_length);
  } else {
    chosen = std::strtol(choice, &end, 10);
  }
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

// Whether this call, giving an entry the name `to` (nullptr: none), is the chosen one.
bool is_chosen(const char* to) {
  if (chosen_name == nullptr) return calls == chosen;
  return !raised && to != nullptr && std::strncmp(to, chosen_name, chosen_length) == 0 &&
         to[chosen_length] == '\0';
}

// Runs `call`, raising the chosen signal around it when its turn has come.
template <typename Call>
int counted(const char* to, Call call) {
  read_choice();
  ++calls;
  const bool hit = is_chosen(to);
  if (hit && after == 0) {
    raised = true;
    raise(signal_number);
  }
  const int result = call();
  const int error = errno;
  if (hit && after != 0 && (chosen_name == nullptr || result == 0)) {
    raised = true;
    raise(signal_number);
  }
  errno = error;
  return result;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  static const auto real = next_of<int (*)(const char*, const char*)>("rename");
  return counted(to, [&] { return real(from, to); });
}

extern "C" int renameat2(int from_dir, const char* from, int to_dir, const char* to,
                         unsigned int flags) {
  static const auto real =
      next_of<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  return counted(to, [&] { return real(from_dir, from, to_dir, to, flags); });
}

extern "C" int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) {
  static const auto real = next_of<int (*)(int, const char*, int, const char*, int)>("linkat");
  return counted(to, [&] { return real(from_dir, from, to_dir, to, flags); });
}

extern "C" int unlink(const char* name) {
  static const auto real = next_of<int (*)(const char*)>("unlink");
  return counted(nullptr, [&] { return real(name); });
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static const auto real = next_of<ssize_t (*)(int, const void*, size_t)>("write");
  read_choice();
  struct stat info;
  if (chosen_write && !raised && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    raised = true;
    raise(signal_number);
  }
  return real(fd, data, size);
}
