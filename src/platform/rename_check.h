#ifndef RENUMBER_PLATFORM_RENAME_CHECK_H_
#define RENUMBER_PLATFORM_RENAME_CHECK_H_

#include <string>

/// Whether rename_no_replace(from, to) would succeed as the folder stands,
/// changing nothing; false with the reason the rename would give. Judges the
/// names (a dangling link counts) and, on POSIX, a read-only file system and
/// the folder's permissions and sticky bit; not what no look tells (an
/// append-only flag, a FUSE daemon's rules, a full disk).
bool check_rename(const char* from, const char* to, std::string& reason);

#endif  // RENUMBER_PLATFORM_RENAME_CHECK_H_
