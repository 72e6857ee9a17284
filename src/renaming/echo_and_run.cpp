/*
 * Checks for an interrupt between the echo and the run.
 */
#include "renaming/echo_and_run.h"

bool echo_and_run(const command_line& line, CommandRunner& runner) {
  runner.echo_command(line);
  if (runner.interrupted()) return false;
  runner.run_command(line);
  return true;
}
