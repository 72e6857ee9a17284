#ifndef RENUMBER_PLATFORM_STICKY_FOLDER_POSIX_H_
#define RENUMBER_PLATFORM_STICKY_FOLDER_POSIX_H_

/// Whether the system would refuse, with EPERM, to remove or rename the
/// entry `name` because of its folder's sticky bit: the folder is sticky,
/// and neither it nor the entry belongs to the effective user, who is not
/// root. False when `name` or its folder cannot be looked up.
bool sticky_folder_keeps(const char* name);

#endif  // RENUMBER_PLATFORM_STICKY_FOLDER_POSIX_H_
