#ifndef RENUMBER_PLATFORM_CURRENT_FOLDER_PATH_H_
#define RENUMBER_PLATFORM_CURRENT_FOLDER_PATH_H_

#include <string>

/// The current folder's full path (in UTF-8 on Windows); false, with the
/// system's reason, when it cannot be told.
bool current_folder_path(std::string& path, std::string& reason);

#endif  // RENUMBER_PLATFORM_CURRENT_FOLDER_PATH_H_
