#ifndef RENUMBER_PLATFORM_NO_REPLACE_RENAME_H_
#define RENUMBER_PLATFORM_NO_REPLACE_RENAME_H_

#include <string>

/// Renames the entry `from` to `to`, and never replaces an entry that bears
/// the name `to` when the call begins, be it a file, a folder or a link. (Where
/// a POSIX file system offers neither a no-replace rename nor hard links, an
/// entry that another process creates under `to` meanwhile can be replaced.)
/// A link named `from` is renamed itself, not what it points to. Expects all
/// the names of a process to lie on one file system, as renumber's lie in its
/// current folder: once that has refused the no-replace rename as
/// unsupported, it is not asked for it again.
/// Returns true when done; otherwise false with the system's reason in `reason`.
bool rename_no_replace(const char* from, const char* to, std::string& reason);

#endif  // RENUMBER_PLATFORM_NO_REPLACE_RENAME_H_
