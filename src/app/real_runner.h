#ifndef RENUMBER_APP_REAL_RUNNER_H_
#define RENUMBER_APP_REAL_RUNNER_H_

#include <ostream>

#include "renaming/command_runner.h"
#include "renaming/rename_tally.h"

/// The real run: echoes lines to `out` and renames in the current folder,
/// never replacing an entry, counting each rename in `tally` (which writes
/// its failures). During a pass an interruption is held until the rename in
/// hand is done (see catch_interruptions()): interrupted() says so only once
/// no echoed rename is left undone, unless it cut the echo short. The line
/// that an interruption ending the run at once writes (see
/// interruption_line.h) says what the tally held after the pass's last
/// rename; it is prepared as the pass ends, before interruptions end the run
/// at once again, not after each rename.
class RealRunner : public CommandRunner {
 public:
  RealRunner(std::ostream& out, RenameTally& tally) : out_(out), tally_(tally) {}

  void begin_pass(std::int64_t count, const PassPlan* plan) override;
  void end_pass() override;
  bool interrupted() const override;
  void echo_command(const command_line& line) override;
  bool run_command(const command_line& line) override;
  void count_as_done(const command_line& line) override;
  void echo_passed_over(const command_line& line) override;
  void pass_over(const command_line& first, const command_line& last,
                 std::int64_t count) override;

 private:
  // Prepares the interruption's line, if a rename was made since it was.
  void prepare_line();

  std::ostream& out_;
  RenameTally& tally_;
  bool in_hand_ = false;  // an echo was shown whole; its rename is not done yet
  bool line_behind_ = false;  // a rename was made since the line was prepared
};

#endif  // RENUMBER_APP_REAL_RUNNER_H_
