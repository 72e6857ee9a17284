#ifndef RENUMBER_CONSOLE_WINDOW_CLOSING_H_
#define RENUMBER_CONSOLE_WINDOW_CLOSING_H_

/// Whether a run should end by waiting for Enter: when its console window
/// serves it alone (`console_processes` is 1: the window was opened for it,
/// as when started from Explorer, and closes when it ends) and its input is
/// that console. `console_processes` is 0 where there is no console.
bool should_wait_before_closing(unsigned console_processes, bool input_is_console);

/// Ends a run: where should_wait_before_closing() holds for it, says "Press
/// Enter to close." on the console and waits for Enter, so that the outcome
/// can be read; otherwise, and on POSIX systems always, returns at once.
void wait_before_closing();

#endif  // RENUMBER_CONSOLE_WINDOW_CLOSING_H_
