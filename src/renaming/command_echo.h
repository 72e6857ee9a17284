#ifndef RENUMBER_RENAMING_COMMAND_ECHO_H_
#define RENUMBER_RENAMING_COMMAND_ECHO_H_

#include <ostream>

#include "renaming/command_line.h"

/// Writes `line` and a line end to `out` in one piece and flushes it, so
/// that it is on the console before anything else happens.
void show_line(std::ostream& out, const command_line& line);

#endif  // RENUMBER_RENAMING_COMMAND_ECHO_H_
