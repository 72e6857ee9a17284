#ifndef RENUMBER_PLATFORM_NO_REPLACE_RENAME_H_
#define RENUMBER_PLATFORM_NO_REPLACE_RENAME_H_

#include <string>

/// Renames the entry `from` (a link itself, not its target) to `to`, never
/// replacing an entry named `to` when the call begins; only where a POSIX file
/// system has neither a no-replace rename nor hard links can one made meanwhile
/// be replaced. All of a process's names must lie on one file system: one
/// refusal as unsupported holds for every later call. False with the reason.
bool rename_no_replace(const char* from, const char* to, std::string& reason);

#endif  // RENUMBER_PLATFORM_NO_REPLACE_RENAME_H_
