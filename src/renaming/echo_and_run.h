#ifndef RENUMBER_RENAMING_ECHO_AND_RUN_H_
#define RENUMBER_RENAMING_ECHO_AND_RUN_H_

#include "renaming/command_line.h"
#include "renaming/command_runner.h"

/// Echoes `line` through `runner`, then runs it. False, with nothing run,
/// when the runner was interrupted while echoing (an echo blocked on a full
/// pipe is cut short): that rename has not begun, so it is not made.
bool echo_and_run(const command_line& line, CommandRunner& runner);

#endif  // RENUMBER_RENAMING_ECHO_AND_RUN_H_
