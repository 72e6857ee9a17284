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

/// rename_no_replace() made of `calls`, so that tests can have any step
/// refused. It takes the safest step that the file system offers: the
/// no-replace rename; where that is refused as unsupported (EINVAL, ENOSYS,
/// ENOTSUP, or EPERM for every name, as from a sandbox's filter), a hard link
/// under `to` and then removing `from`; where no hard link can be made
/// (EPERM, ENOTSUP, ENOSYS, EMLINK; a folder never can), a check that no
/// entry bears the name `to` and then a plain rename.
/// Only that last step can replace: an entry that another process creates
/// under `to` between the check and the rename.
/// Before linking, a rename that the folder's sticky bit forbids is refused
/// with EPERM, as the system's rename would refuse it. When `from` cannot be
/// removed after the link, the link is removed again and the reason is the
/// removal's; where that fails too, the reason ends by saying that the entry
/// now stands under both names. Every signal that can be blocked is held for
/// the link and the removals, so that none can end the process between them.
/// A no-replace rename refused as unsupported is set to nullptr, so that
/// later calls on the same file system go straight to the next step.
bool rename_no_replace_using(RenameCalls& calls, const char* from, const char* to,
                             std::string& reason);

#endif  // RENUMBER_PLATFORM_NO_REPLACE_RENAME_POSIX_H_
