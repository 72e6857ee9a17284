#ifndef RENUMBER_TESTS_SUPPORT_FOLDER_RECORDS_H_
#define RENUMBER_TESTS_SUPPORT_FOLDER_RECORDS_H_

#include <filesystem>
#include <vector>

/// The run records that renumber keeps of `folder` in the state folder that
/// the tests point it at (see state_home.h), oldest first: other tests'
/// folders keep theirs beside them.
std::vector<std::filesystem::path> records_of(const std::filesystem::path& folder);

#endif  // RENUMBER_TESTS_SUPPORT_FOLDER_RECORDS_H_
