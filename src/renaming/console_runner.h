#ifndef RENUMBER_RENAMING_CONSOLE_RUNNER_H_
#define RENUMBER_RENAMING_CONSOLE_RUNNER_H_

#include <cstdint>
#include <cstdio>

#include "renaming/command_runner.h"

/// Echoes lines to `out`, carries them out in the current folder through the
/// tool's own interpreter, and reports each failure as one line on `err`.
class ConsoleRunner : public CommandRunner {
 public:
  ConsoleRunner(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  void echo_command(const command_line& line) override;
  void run_command(const command_line& line) override;

  std::int64_t commands() const { return commands_; }
  std::int64_t failures() const { return failures_; }

  /// Writes the closing "N of M renames failed" line, when any did.
  void report_failures() const;

 private:
  std::FILE* out_;
  std::FILE* err_;
  std::int64_t commands_ = 0;
  std::int64_t failures_ = 0;
};

#endif  // RENUMBER_RENAMING_CONSOLE_RUNNER_H_
