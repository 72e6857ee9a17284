#ifndef RENUMBER_PLATFORM_NO_REPLACE_RENAME_POSIX_H_
#define RENUMBER_PLATFORM_NO_REPLACE_RENAME_POSIX_H_

#include <string>

/// The system's own no-replace rename: 0 on success, else -1 with errno set.
using NativeRename = int (*)(const char* from, const char* to);

/// rename_no_replace() with `native` in place of the system's call, so that
/// tests can have it refused as unsupported (EINVAL, ENOSYS, ENOTSUP). Then
/// the rename falls back to a hard link under `to` and removing `from`, which
/// cannot replace either.
bool rename_no_replace_using(NativeRename native, const char* from, const char* to,
                             std::string& reason);

#endif  // RENUMBER_PLATFORM_NO_REPLACE_RENAME_POSIX_H_
