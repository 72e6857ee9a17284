#ifndef RENUMBER_RENAMING_COMMAND_RUNNER_H_
#define RENUMBER_RENAMING_COMMAND_RUNNER_H_

#include "renaming/command_line.h"

/// Where the rename sequences send their command lines.
class CommandRunner {
 public:
  virtual ~CommandRunner() = default;

  /// Shows `line` on the console, on a line of its own, before it runs.
  virtual void echo_command(const command_line& line) = 0;

  /// Carries out `line` and returns when it is done. A failure is the
  /// runner's to report; the sequence goes on with the next file either way.
  virtual void run_command(const command_line& line) = 0;
};

#endif  // RENUMBER_RENAMING_COMMAND_RUNNER_H_
