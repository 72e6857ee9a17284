#ifndef RENUMBER_TESTS_SUPPORT_RUN_AS_USER_POSIX_H_
#define RENUMBER_TESTS_SUPPORT_RUN_AS_USER_POSIX_H_

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"

/// Runs renumber with `arguments` and `input` in `folder` as the user and
/// group `uid`, with no other groups (through setpriv: needs root), its
/// state folder in `state`, and waits for it.
ProcessResult run_as_user(uid_t uid, const std::filesystem::path& state,
                          const std::filesystem::path& folder,
                          const std::vector<std::string>& arguments, const std::string& input);

#endif  // RENUMBER_TESTS_SUPPORT_RUN_AS_USER_POSIX_H_
