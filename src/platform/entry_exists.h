#ifndef RENUMBER_PLATFORM_ENTRY_EXISTS_H_
#define RENUMBER_PLATFORM_ENTRY_EXISTS_H_

/// Whether the current folder holds an entry named `name` (UTF-8): a file, a
/// folder or a link, a dangling one too, found as a rename would find it.
bool entry_exists(const char* name);

#endif  // RENUMBER_PLATFORM_ENTRY_EXISTS_H_
