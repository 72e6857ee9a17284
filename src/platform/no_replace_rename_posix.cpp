#include "platform/no_replace_rename_posix.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/no_replace_rename.h"

namespace {

int system_no_replace_rename(const char* from, const char* to) {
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

// linkat() with no flags links a symbolic link itself rather than its target.
int system_link(const char* from, const char* to) {
  return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int system_rename(const char* from, const char* to) { return ::rename(from, to); }

// The answers of a file system that has no no-replace rename.
bool rename_unsupported(int error) {
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// The answers when no hard link can be made of `from` here: the file system
// has none (EPERM, ENOTSUP, ENOSYS), `from` is a folder (EPERM), or it has
// as many links as the file system allows (EMLINK).
bool link_unavailable(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS ||
         error == EMLINK;
}

bool fail(int error, std::string& reason) {
  reason = std::strerror(error);
  return false;
}

// A link refuses an existing `to`, so this cannot replace. Between the link
// and the unlink the entry stands under both names; the renames of a run
// hold interruptions back (catch_interruptions()), so only SIGKILL or a
// power cut can leave it so. Returns 0 when done, else the reason as an
// errno value.
int rename_by_link(NameCall link_call, const char* from, const char* to) {
  if (link_call(from, to) != 0) return errno;
  if (unlink(from) != 0) {
    const int error = errno;
    unlink(to);  // leave the entry under its one old name
    return error;
  }
  return 0;
}

// Renames unless an entry, even a dangling link, bears the name `to`. An
// entry that another process creates in the instant between the check and
// the rename is replaced: nothing can guard that instant here.
bool rename_unless_taken(NameCall rename_call, const char* from, const char* to,
                         std::string& reason) {
  struct stat entry;
  if (lstat(to, &entry) == 0 || errno == EOVERFLOW) return fail(EEXIST, reason);
  if (errno != ENOENT) return fail(errno, reason);
  if (rename_call(from, to) != 0) return fail(errno, reason);
  return true;
}

}  // namespace

RenameCalls system_rename_calls() {
  return RenameCalls{system_no_replace_rename, system_link, system_rename};
}

bool rename_no_replace_using(RenameCalls& calls, const char* from, const char* to,
                             std::string& reason) {
  if (calls.no_replace_rename != nullptr) {
    if (calls.no_replace_rename(from, to) == 0) return true;
    const int rename_error = errno;
    if (!rename_unsupported(rename_error)) return fail(rename_error, reason);
    calls.no_replace_rename = nullptr;
  }
  const int link_error = rename_by_link(calls.link, from, to);
  if (link_error == 0) return true;
  if (!link_unavailable(link_error)) return fail(link_error, reason);
  return rename_unless_taken(calls.rename, from, to, reason);
}

bool rename_no_replace(const char* from, const char* to, std::string& reason) {
  static RenameCalls calls = system_rename_calls();
  return rename_no_replace_using(calls, from, to, reason);
}
