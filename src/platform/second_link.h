#ifndef RENUMBER_PLATFORM_SECOND_LINK_H_
#define RENUMBER_PLATFORM_SECOND_LINK_H_

/// Where `name` and `other`, in the current folder, are two links to one
/// regular file, as the link-then-remove rename leaves them when the process
/// is killed between its two steps, removes `name` and returns true;
/// otherwise changes nothing. Windows renames never leave such a pair.
bool drop_second_link(const char* name, const char* other);

#endif  // RENUMBER_PLATFORM_SECOND_LINK_H_
