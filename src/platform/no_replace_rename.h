#ifndef RENUMBER_PLATFORM_NO_REPLACE_RENAME_H_
#define RENUMBER_PLATFORM_NO_REPLACE_RENAME_H_

#include <string>

/// Renames the entry `from` to `to` in one step, and never replaces an entry
/// that already bears the name `to`, be it a file, a folder or a link. A link
/// named `from` is renamed itself, not what it points to.
/// Returns true when done; otherwise false with the system's reason in `reason`.
bool rename_no_replace(const char* from, const char* to, std::string& reason);

#endif  // RENUMBER_PLATFORM_NO_REPLACE_RENAME_H_
