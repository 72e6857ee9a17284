#ifndef RENUMBER_TESTS_SUPPORT_SHARED_LOCK_FILE_POSIX_H_
#define RENUMBER_TESTS_SUPPORT_SHARED_LOCK_FILE_POSIX_H_

#include <filesystem>

/// The name of `folder`'s lock file in the folder that every user's runs
/// share for lock files; empty where there is no such folder.
std::filesystem::path shared_lock_file(const std::filesystem::path& folder);

/// Removes whatever stands under the shared lock file names of `top` and
/// of every folder under it: the files that runs killed there left.
void remove_shared_lock_files(const std::filesystem::path& top);

#endif  // RENUMBER_TESTS_SUPPORT_SHARED_LOCK_FILE_POSIX_H_
