#ifndef RENUMBER_PLATFORM_NO_REPLACE_RENAME_POSIX_H_
#define RENUMBER_PLATFORM_NO_REPLACE_RENAME_POSIX_H_

#include <string>

/// A system call on the names `from` and `to`: 0 on success, else -1 with
/// errno set.
using NameCall = int (*)(const char* from, const char* to);

/// A system call on one name, as NameCall.
using OneNameCall = int (*)(const char* name);

/// The system calls that rename_no_replace() is made of.
struct RenameCalls {
  NameCall no_replace_rename;  ///< renames, refusing an existing `to`
  NameCall link;               ///< gives `from` the second name `to`, refusing an existing `to`
  OneNameCall unlink;          ///< removes one name of an entry
  NameCall rename;             ///< renames, replacing an existing `to`
};

/// The system's own calls.
RenameCalls system_rename_calls();

/// rename_no_replace() made of `calls`, so that tests can refuse any step:
/// the no-replace rename; where that is unsupported (EINVAL, ENOSYS, ENOTSUP,
/// or EPERM even for an empty name), a link to `to` and an unlink of `from`,
/// with signals held between; where no link can be made (EPERM, ENOTSUP,
/// ENOSYS, EMLINK), a check that `to` is free and a plain rename, the one step
/// that can replace. An unsupported no-replace rename is set to nullptr.
bool rename_no_replace_using(RenameCalls& calls, const char* from, const char* to,
                             std::string& reason);

#endif  // RENUMBER_PLATFORM_NO_REPLACE_RENAME_POSIX_H_
