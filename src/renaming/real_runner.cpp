#include "renaming/real_runner.h"

#include <string>

#include "console/interruption_line.h"
#include "platform/interruption.h"
#include "platform/no_replace_rename.h"
#include "renaming/command_echo.h"

void RealRunner::begin_pass(std::int64_t count) {
  tally_.plan(count);
  defer_interruptions(true);
}

void RealRunner::end_pass() { defer_interruptions(false); }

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
  prepare_for_interruption();
  return done;
}

// No rename follows: an interruption that comes now is not held.
void RealRunner::echo_passed_over(const command_line& line) { write_echo(out_, line); }

void RealRunner::pass_over(const command_line& first, const command_line& last,
                           std::int64_t count) {
  tally_.not_there(first, last, count);
  prepare_for_interruption();
}

void RealRunner::prepare_for_interruption() const {
  // Ready for an interruption that ends the run at once, at the next prompt.
  char text[kInterruptionLineCapacity];
  prepare_interruption_line(text, tally_.interruption_line(text, sizeof text));
}
