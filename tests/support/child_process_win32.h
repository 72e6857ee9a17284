#ifndef RENUMBER_TESTS_SUPPORT_CHILD_PROCESS_WIN32_H_
#define RENUMBER_TESTS_SUPPORT_CHILD_PROCESS_WIN32_H_

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

/// `file`, opened with `access` and `disposition` as CreateFileW takes them,
/// as a handle that a child process inherits. Throws when it cannot be opened.
HANDLE inheritable_file(const std::filesystem::path& file, DWORD access, DWORD disposition);

/// Starts `program` with `arguments` (plain words) in `folder`, with `in`,
/// `out` and `err` as its standard handles and the console of this process.
/// Throws when it cannot be started; the caller closes the handles returned.
PROCESS_INFORMATION start_process(const std::filesystem::path& program,
                                  const std::vector<std::string>& arguments,
                                  const std::filesystem::path& folder, HANDLE in, HANDLE out,
                                  HANDLE err);

#endif  // RENUMBER_TESTS_SUPPORT_CHILD_PROCESS_WIN32_H_
