#ifndef RENUMBER_PLATFORM_RENAME_CHECK_H_
#define RENUMBER_PLATFORM_RENAME_CHECK_H_

#include <string>

/// Whether rename_no_replace(from, to) would succeed as the folder stands
/// now, judged by the two names alone. False, with the reason that the
/// rename would give in `reason`, when no entry is named `from` or one is
/// already named `to` (a dangling link counts). Changes nothing.
bool check_rename(const char* from, const char* to, std::string& reason);

#endif  // RENUMBER_PLATFORM_RENAME_CHECK_H_
