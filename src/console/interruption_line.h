#ifndef RENUMBER_CONSOLE_INTERRUPTION_LINE_H_
#define RENUMBER_CONSOLE_INTERRUPTION_LINE_H_

#include <cstddef>

/// Room for the longest line that a run composes.
constexpr std::size_t kInterruptionLineCapacity = 256;

/// Keeps a copy of `text` (at most kInterruptionLineCapacity bytes, more is
/// cut) as the line that an interruption writes when it ends the run at once,
/// outside the renames, such as at a prompt. An empty one, as at the start,
/// ends the run silently.
void prepare_interruption_line(const char* text, std::size_t length);

/// Writes the prepared line, if any, to standard error, first ending a
/// prompt's line left open at a terminal. Safe in a signal handler: the line
/// was composed ahead.
void write_interruption_line();

#endif  // RENUMBER_CONSOLE_INTERRUPTION_LINE_H_
