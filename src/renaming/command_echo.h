#ifndef RENUMBER_RENAMING_COMMAND_ECHO_H_
#define RENUMBER_RENAMING_COMMAND_ECHO_H_

#include <ostream>

#include "renaming/command_line.h"

/// Echoes a command: writes `line` and a line end to `out` in one piece and
/// flushes it, so that it is on the console before its rename begins. The
/// one writer of the lines that scripts read, for RealRunner and DryRunner.
void write_echo(std::ostream& out, const command_line& line);

#endif  // RENUMBER_RENAMING_COMMAND_ECHO_H_
