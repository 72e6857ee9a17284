#include "app/real_runner.h"

#include <string>

#include "console/interruption_line.h"
#include "platform/interruption.h"
#include "platform/no_replace_rename.h"
#include "renaming/command_echo.h"

static_assert(RenameTally::kInterruptionLineCapacity <= kInterruptionLineCapacity,
              "the tally's interruption line is kept whole");

void RealRunner::begin_pass(std::int64_t count, const PassPlan*) {
  tally_.plan(count);
  defer_interruptions(true);
}

// Within the pass an interruption is only held, and the line is not written;
// it is ready before one can end the run at once again, at the next prompt.
void RealRunner::end_pass() {
  prepare_line();
  defer_interruptions(false);
}

bool RealRunner::interrupted() const { return !in_hand_ && interruption_pending(); }

void RealRunner::echo_command(const command_line& line) {
  write_echo(out_, line);
  // Shown whole, the line names a rename that is made: an interruption that
  // comes now (on Windows from a thread of its own) waits until it is done.
  // One that cut the echo short has it not shown and the rename not begun.
  in_hand_ = out_.good();
}

bool RealRunner::run_command(const command_line& line) {
  std::string reason;
  const bool done = rename_no_replace(line.source, line.target, reason);
  in_hand_ = false;
  tally_.tried(line, done, reason);
  line_behind_ = true;
  return done;
}

// No rename follows: an interruption that comes now is not held.
void RealRunner::echo_passed_over(const command_line& line) { write_echo(out_, line); }

void RealRunner::pass_over(const command_line& first, const command_line& last,
                           std::int64_t count) {
  tally_.not_there(first, last, count);
  line_behind_ = true;
}

// The line says what the tally held after the last rename made: one counted
// as done before comes into it only with a rename made after it.
void RealRunner::count_as_done(const command_line& line) {
  prepare_line();
  tally_.tried(line, true, "");
}

void RealRunner::prepare_line() {
  if (!line_behind_) return;
  line_behind_ = false;
  char text[RenameTally::kInterruptionLineCapacity];
  prepare_interruption_line(text, tally_.interruption_line(text, sizeof text));
}
