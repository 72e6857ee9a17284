#ifndef RENUMBER_PLATFORM_RENAME_CHECK_H_
#define RENUMBER_PLATFORM_RENAME_CHECK_H_

#include <string>

/// Whether rename_no_replace(from, to) would succeed as the folder stands
/// now. False, with the reason that the rename would give in `reason`, when
/// no entry is named `from` or one is already named `to` (a dangling link
/// counts); on POSIX systems also when the folder lies on a read-only file
/// system, cannot be written by the effective user, or is sticky and keeps
/// `from` from that user. What no look at the folder tells (an append-only
/// flag, a FUSE daemon's own rules, a full disk) is not judged. Changes
/// nothing.
bool check_rename(const char* from, const char* to, std::string& reason);

#endif  // RENUMBER_PLATFORM_RENAME_CHECK_H_
