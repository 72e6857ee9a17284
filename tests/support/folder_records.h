#ifndef RENUMBER_TESTS_SUPPORT_FOLDER_RECORDS_H_
#define RENUMBER_TESTS_SUPPORT_FOLDER_RECORDS_H_

#include <filesystem>
#include <vector>

/// The run records that renumber keeps of `folder` in the state folder that
/// the tests point it at (see state_home.h), oldest first: other tests'
/// folders keep theirs beside them. They are named as renumber names them:
/// by the folder's identity, else by its path, as all were before.
std::vector<std::filesystem::path> records_of(const std::filesystem::path& folder);

/// The name that `record`, one of `folder`'s, would have had before records
/// were named by the folder's identity: by a hash of its path, with the same
/// number, as a record made before an upgrade is named.
std::filesystem::path as_named_by_path(const std::filesystem::path& record,
                                       const std::filesystem::path& folder);

#endif  // RENUMBER_TESTS_SUPPORT_FOLDER_RECORDS_H_
