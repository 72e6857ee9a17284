#include "platform/no_replace_rename_posix.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/no_replace_rename.h"
#include "platform/sticky_folder_posix.h"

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

int system_unlink(const char* name) { return ::unlink(name); }

int system_rename(const char* from, const char* to) { return ::rename(from, to); }

// The answers of a file system that has no no-replace rename.
bool rename_unsupported(int error) {
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// EPERM is a real refusal (a sticky or append-only folder, an immutable
// file) unless the call answers so even for an empty name, which every
// system refuses with ENOENT: then a sandbox's filter stands in for the
// system call, and the call is as good as unsupported.
bool rename_filtered(NameCall no_replace_rename) {
  return no_replace_rename("", "") != 0 && errno == EPERM;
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

enum class LinkStep { done, unavailable, failed };

// A link refuses an existing `to`, so this cannot replace. Between the link
// and the unlink the entry stands under both names: every signal that can be
// blocked is held meanwhile, so that only SIGKILL or a power cut can leave it
// so; what a held signal does, it does once the entry has one name again.
LinkStep rename_by_link(const RenameCalls& calls, const char* from, const char* to,
                        std::string& reason) {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  LinkStep step = LinkStep::done;
  if (calls.link(from, to) != 0) {
    const int error = errno;
    step = link_unavailable(error) ? LinkStep::unavailable : LinkStep::failed;
    reason = std::strerror(error);
  } else if (calls.unlink(from) != 0) {
    step = LinkStep::failed;
    reason = std::strerror(errno);
    // Leave the entry under its one old name, or say that it has two.
    if (calls.unlink(to) != 0)
      reason += std::string("; the file is now under both names, '") + from + "' and '" + to + "'";
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return step;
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
  return RenameCalls{system_no_replace_rename, system_link, system_unlink, system_rename};
}

bool rename_no_replace_using(RenameCalls& calls, const char* from, const char* to,
                             std::string& reason) {
  if (calls.no_replace_rename != nullptr) {
    if (calls.no_replace_rename(from, to) == 0) return true;
    const int rename_error = errno;
    if (!rename_unsupported(rename_error) &&
        !(rename_error == EPERM && rename_filtered(calls.no_replace_rename)))
      return fail(rename_error, reason);
    calls.no_replace_rename = nullptr;
  }
  // The link would be made and then could not be removed: refuse first, as
  // the system's rename does, a taken name before the folder's rule.
  if (sticky_folder_keeps(from)) {
    struct stat entry;
    return fail(lstat(to, &entry) == 0 ? EEXIST : EPERM, reason);
  }
  switch (rename_by_link(calls, from, to, reason)) {
    case LinkStep::done:
      return true;
    case LinkStep::failed:
      return false;
    case LinkStep::unavailable:
      break;
  }
  return rename_unless_taken(calls.rename, from, to, reason);
}

bool rename_no_replace(const char* from, const char* to, std::string& reason) {
  static RenameCalls calls = system_rename_calls();
  return rename_no_replace_using(calls, from, to, reason);
}
