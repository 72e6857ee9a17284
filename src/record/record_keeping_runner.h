#ifndef RENUMBER_RECORD_RECORD_KEEPING_RUNNER_H_
#define RENUMBER_RECORD_RECORD_KEEPING_RUNNER_H_

#include <cstdint>

#include "record/record_keeper.h"
#include "renaming/command_runner.h"
#include "renaming/number_set.h"

/// Stands in front of `inner` (RealRunner or DryRunner) and tells
/// `recorder` of each pass and rename, so that the record is written before
/// the renames it covers. A rename that the recorder counts as done already
/// is neither echoed nor run: `inner` counts it as done. Once the recorder
/// has refused the run, this runner is interrupted and runs nothing more.
/// Commands are numbered from each plan's first number, one per
/// run_command(), as the rename sequences give them.
class RecordKeepingRunner : public CommandRunner {
 public:
  RecordKeepingRunner(CommandRunner& inner, RecordKeeper& recorder)
      : inner_(inner), recorder_(recorder) {}

  /// Tells `recorder` of the pass where it has a plan.
  void begin_pass(std::int64_t count, const PassPlan* plan) override;
  void end_pass() override;
  bool interrupted() const override { return inner_.interrupted() || recorder_.refused(); }
  void echo_command(const command_line& line) override;
  /// True when `inner` made the rename, or it counts as done already.
  bool run_command(const command_line& line) override;
  NumberSet done_in_pass() const override { return done_; }
  bool shows_lines_passed_over() const override { return inner_.shows_lines_passed_over(); }
  void echo_passed_over(const command_line& line) override;
  /// Numbered on from the command in hand; none of them counts as done.
  void pass_over(const command_line& first, const command_line& last,
                 std::int64_t count) override;

 private:
  CommandRunner& inner_;
  RecordKeeper& recorder_;
  NumberSet done_;            // in the pass in hand: the numbers done already
  std::int64_t next_no_ = 0;  // the number of the command in hand
};

#endif  // RENUMBER_RECORD_RECORD_KEEPING_RUNNER_H_
