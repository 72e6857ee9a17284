#ifndef RENUMBER_PLATFORM_FOLDER_OF_POSIX_H_
#define RENUMBER_PLATFORM_FOLDER_OF_POSIX_H_

#include <string>

/// The folder that holds the entry `name`: "." for a name without a slash.
std::string folder_of(const char* name);

#endif  // RENUMBER_PLATFORM_FOLDER_OF_POSIX_H_
