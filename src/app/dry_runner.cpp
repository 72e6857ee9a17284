/*
 * Puts each planned line to check_rename and hands the verdict and its reason to the tally; the
 * caller gets the same verdict.
 */
#include "app/dry_runner.h"

#include <string>

#include "platform/rename_check.h"
#include "renaming/command_echo.h"

void DryRunner::echo_command(const command_line& line) { write_echo(out_, line); }

bool DryRunner::run_command(const command_line& line) {
  std::string reason;
  const bool would_do = check_rename(line.source, line.target, reason);
  tally_.tried(line, would_do, reason);
  return would_do;
}
