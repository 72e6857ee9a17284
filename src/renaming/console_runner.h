#ifndef RENUMBER_RENAMING_CONSOLE_RUNNER_H_
#define RENUMBER_RENAMING_CONSOLE_RUNNER_H_

#include <ostream>

#include "renaming/command_runner.h"
#include "renaming/run_report.h"

/// Echoes lines to `out` and renames in the current folder, never replacing
/// an entry; each rename is recorded in `report`. During a pass an
/// interruption is held until the rename in hand is done (see
/// catch_interruptions()); after each rename, the line that an interruption
/// ending the run at once writes is prepared (see interruption_line.h).
class ConsoleRunner : public CommandRunner {
 public:
  ConsoleRunner(std::ostream& out, RunReport& report) : out_(out), report_(report) {}

  void begin_pass(std::int64_t count) override;
  void end_pass() override;
  bool interrupted() const override;
  void echo_command(const command_line& line) override;
  void run_command(const command_line& line) override;

 private:
  std::ostream& out_;
  RunReport& report_;
};

#endif  // RENUMBER_RENAMING_CONSOLE_RUNNER_H_
