#include "platform/no_replace_rename_posix.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/no_replace_rename.h"

namespace {

int native_no_replace(const char* from, const char* to) {
#if defined(__APPLE__)
  return renamex_np(from, to, RENAME_EXCL);
#elif defined(RENAME_NOREPLACE)
  return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
  (void)from;
  (void)to;
  errno = ENOSYS;
  return -1;
#endif
}

bool unsupported(int error) {
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

bool fail(int error, std::string& reason) {
  reason = std::strerror(error);
  return false;
}

// Holds back the signals that end a run from the console, so that a run
// stopped by one never leaves an entry under both names.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, number);
    sigprocmask(SIG_BLOCK, &held, &saved_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

// link() refuses an existing `to`, so this cannot replace. linkat() with no
// flags links a symbolic link itself rather than its target.
bool rename_by_link(const char* from, const char* to, std::string& reason) {
  const SignalsHeld held;
  if (linkat(AT_FDCWD, from, AT_FDCWD, to, 0) != 0) return fail(errno, reason);
  if (unlink(from) != 0) {
    const int error = errno;
    unlink(to);  // leave the entry under its one old name
    return fail(error, reason);
  }
  return true;
}

}  // namespace

bool rename_no_replace_using(NativeRename native, const char* from, const char* to,
                             std::string& reason) {
  if (native(from, to) == 0) return true;
  const int error = errno;
  if (unsupported(error)) return rename_by_link(from, to, reason);
  return fail(error, reason);
}

bool rename_no_replace(const char* from, const char* to, std::string& reason) {
  return rename_no_replace_using(native_no_replace, from, to, reason);
}
