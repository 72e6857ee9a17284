#ifndef RENUMBER_PLATFORM_FOLDER_STAMP_H_
#define RENUMBER_PLATFORM_FOLDER_STAMP_H_

#include <string>

/// The current folder's identity and modification time, as opaque bytes:
/// another value after an entry has been made, removed or renamed in it, as
/// far as the file system's times tell (coarse or cached times can miss a
/// change). Empty where the system cannot tell.
std::string current_folder_stamp();

#endif  // RENUMBER_PLATFORM_FOLDER_STAMP_H_
