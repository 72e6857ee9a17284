#ifndef RENUMBER_RENAMING_COMMAND_RUNNER_H_
#define RENUMBER_RENAMING_COMMAND_RUNNER_H_

#include <cstdint>

#include "renaming/command_line.h"
#include "renaming/number_set.h"
#include "renaming/pass_plan.h"

/// Where the rename sequences send their commands, in the order of their
/// numbers, within begin_pass() / end_pass(). A runner reports its own
/// failures; the sequence goes on with the next file either way.
class CommandRunner {
 public:
  virtual ~CommandRunner() = default;

  /// A pass of `count` commands begins; `plan` is the run's pass that they
  /// follow from, null for an undo's. Until end_pass(), the runner may hold
  /// back an interruption and say so through interrupted().
  virtual void begin_pass(std::int64_t count, const PassPlan* plan) {
    (void)count;
    (void)plan;
  }
  virtual void end_pass() {}

  /// Whether the run was interrupted; then no further command is composed.
  virtual bool interrupted() const { return false; }

  /// Shows `line`, on a line of its own, before it runs.
  virtual void echo_command(const command_line& line) = 0;

  /// Carries out `line` and returns when it is done: true when the rename
  /// was made (for a dry run: would be). A failure is reported by the runner.
  virtual bool run_command(const command_line& line) = 0;

  /// `line` is neither echoed nor run, its rename being done already (by an
  /// unfinished run that this one finishes): counted as made.
  virtual void count_as_done(const command_line& line) { (void)line; }

  /// The numbers of the pass in hand whose renames count as done already,
  /// once it has begun: they are sent as ever, though their sources are gone.
  virtual NumberSet done_in_pass() const { return {}; }

  /// Whether each rename passed over in a set whose lines are echoed is
  /// shown first, by echo_passed_over().
  virtual bool shows_lines_passed_over() const { return true; }
  /// Shows `line` as echo_command() does; no rename follows it.
  virtual void echo_passed_over(const command_line& line) { echo_command(line); }
  /// `count` renames in a row, `first` to `last`, are not made, their
  /// sources not being there as the pass's listing found: they count as
  /// failed, and are reported as one.
  virtual void pass_over(const command_line& first, const command_line& last,
                         std::int64_t count) {
    (void)first;
    (void)last;
    (void)count;
  }
};

#endif  // RENUMBER_RENAMING_COMMAND_RUNNER_H_
