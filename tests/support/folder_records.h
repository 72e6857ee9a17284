#ifndef RENUMBER_TESTS_SUPPORT_FOLDER_RECORDS_H_
#define RENUMBER_TESTS_SUPPORT_FOLDER_RECORDS_H_

#include <filesystem>
#include <vector>

/// The run records that renumber keeps of `folder` in the tests' state
/// folder (record_folder()), oldest first: other tests' folders keep theirs
/// beside them.
std::vector<std::filesystem::path> records_of(const std::filesystem::path& folder);

#endif  // RENUMBER_TESTS_SUPPORT_FOLDER_RECORDS_H_
