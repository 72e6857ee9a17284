#ifndef RENUMBER_PLATFORM_NO_REPLACE_RENAME_POSIX_H_
#define RENUMBER_PLATFORM_NO_REPLACE_RENAME_POSIX_H_

#include <string>

/// A system call on the names `from` and `to`: 0 on success, else -1 with
/// errno set.
using NameCall = int (*)(const char* from, const char* to);

/// The system calls that rename_no_replace() is made of.
struct RenameCalls {
  NameCall no_replace_rename;  ///< renames, refusing an existing `to`
  NameCall link;               ///< gives `from` the second name `to`, refusing an existing `to`
  NameCall rename;             ///< renames, replacing an existing `to`
};

/// The system's own calls.
RenameCalls system_rename_calls();

/// rename_no_replace() made of `calls`, so that tests can have any step
/// refused. It takes the safest step that the file system offers: the
/// no-replace rename; where that is refused as unsupported (EINVAL, ENOSYS,
/// ENOTSUP), a hard link under `to` and then removing `from`; where no hard
/// link can be made either (EPERM, ENOTSUP, ENOSYS, EMLINK; a folder never
/// can), a check that no entry bears the name `to` and then a plain rename.
/// Only that last step can replace: an entry that another process creates
/// under `to` between the check and the rename.
/// A no-replace rename refused as unsupported is set to nullptr, so that
/// later calls on the same file system go straight to the next step.
bool rename_no_replace_using(RenameCalls& calls, const char* from, const char* to,
                             std::string& reason);

#endif  // RENUMBER_PLATFORM_NO_REPLACE_RENAME_POSIX_H_
