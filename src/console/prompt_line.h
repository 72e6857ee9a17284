#ifndef RENUMBER_CONSOLE_PROMPT_LINE_H_
#define RENUMBER_CONSOLE_PROMPT_LINE_H_

#include <cstddef>

// Whether a prompt waits at a terminal with its line open: written to
// standard output without a line end, and no line of the user's, whose end
// the terminal echoes, come since. A message written then would continue
// the prompt's line; end_prompt_line() ends it first. Nothing of this
// touches standard output.

/// Starts keeping track, where standard output and standard error are both
/// terminals; until then, and elsewhere, no line is ever taken for open.
/// Notes too whether standard error is a terminal, for end_prompt_line().
/// Call before the first read of standard input.
void watch_prompt_line();

/// `length` bytes of `text` were written to standard output.
void note_output(const char* text, std::size_t length);

/// A character was taken from standard input (`got`), or the input ended.
/// A line typed after the prompt was written ends its line on the terminal.
void note_input(bool got);

/// Where a prompt's line is open, writes a line end to standard error and
/// takes the line for ended. So it does too, once, after an interruption
/// typed at the terminal (see interruption_typed()), where standard error
/// is one: the terminal's cursor stands after its "^C", or wherever the
/// output it dropped left it. Safe in a signal handler.
void end_prompt_line();

#endif  // RENUMBER_CONSOLE_PROMPT_LINE_H_
