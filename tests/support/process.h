#ifndef RENUMBER_TESTS_SUPPORT_PROCESS_H_
#define RENUMBER_TESTS_SUPPORT_PROCESS_H_

#include <filesystem>
#include <string>
#include <vector>

/// What a finished process left behind.
struct ProcessResult {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 when it did not exit normally
  int signal = 0;   // the signal that ended it, where one did
};

/// Runs `program` with `arguments` (plain words, no blanks or quotes) in
/// `folder`, feeding it `input` on standard input and closing it, and waits
/// for it to end.
ProcessResult run_process(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& folder, const std::string& input);

/// The system's own command interpreter, or an empty path where it has none
/// that takes Windows command lines.
std::filesystem::path command_interpreter();

/// How a line written to a console in text mode ends on this system.
const char* console_line_end();

#endif  // RENUMBER_TESTS_SUPPORT_PROCESS_H_
