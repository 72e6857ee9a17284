#ifndef RENUMBER_TESTS_SUPPORT_PROCESS_H_
#define RENUMBER_TESTS_SUPPORT_PROCESS_H_

#include <filesystem>
#include <string>

/// What a finished process left behind.
struct ProcessResult {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 when it did not exit normally
};

/// Runs `program` with no arguments in `folder`, feeding it `input` on
/// standard input and closing it, and waits for it to end.
ProcessResult run_process(const std::filesystem::path& program,
                          const std::filesystem::path& folder, const std::string& input);

#endif  // RENUMBER_TESTS_SUPPORT_PROCESS_H_
