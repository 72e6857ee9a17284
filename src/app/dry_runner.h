#ifndef RENUMBER_APP_DRY_RUNNER_H_
#define RENUMBER_APP_DRY_RUNNER_H_

#include <ostream>

#include "renaming/command_runner.h"
#include "renaming/rename_tally.h"

/// The dry run: renames nothing. Echoes every planned line on `out`, the
/// flat set's too, and counts each in `tally`, which writes the ones that
/// would fail as the folder stands now, with the reason that the rename
/// would give. A rename passed over, its source not being there, is not
/// shown.
class DryRunner : public CommandRunner {
 public:
  DryRunner(std::ostream& out, RenameTally& tally) : out_(out), tally_(tally) {}

  void begin_pass(std::int64_t count, const PassPlan*) override { tally_.plan(count); }
  void echo_command(const command_line& line) override;
  bool run_command(const command_line& line) override;
  void count_as_done(const command_line& line) override { tally_.tried(line, true, ""); }
  /// None is shown: the line of the tally stands for them.
  bool shows_lines_passed_over() const override { return false; }
  void pass_over(const command_line& first, const command_line& last,
                 std::int64_t count) override {
    tally_.not_there(first, last, count);
  }

 private:
  std::ostream& out_;
  RenameTally& tally_;
};

#endif  // RENUMBER_APP_DRY_RUNNER_H_
