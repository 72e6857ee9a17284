#ifndef RENUMBER_TESTS_SUPPORT_KILLED_AT_WRITE_POSIX_H_
#define RENUMBER_TESTS_SUPPORT_KILLED_AT_WRITE_POSIX_H_

#include <filesystem>
#include <string>

#include "support/process.h"

/// Runs renumber in `folder` with `input` and waits for it, killed (SIGKILL)
/// just before its first write to an ordinary file: as its record begins.
ProcessResult run_killed_at_write(const std::filesystem::path& folder, const std::string& input);

#endif  // RENUMBER_TESTS_SUPPORT_KILLED_AT_WRITE_POSIX_H_
