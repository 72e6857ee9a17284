#ifndef RENUMBER_PLATFORM_CONSOLE_H_
#define RENUMBER_PLATFORM_CONSOLE_H_

/// Whether this system's tools take "/?" for help, as those of Windows do.
bool takes_slash_help();

/// Whether a run should end by waiting for Enter: when its console window
/// serves it alone (`console_processes` is 1: the window was opened for it,
/// as when started from Explorer, and closes when it ends) and its input is
/// that console. `console_processes` is 0 where there is no console.
bool should_wait_before_closing(unsigned console_processes, bool input_is_console);

/// Ends a run: where should_wait_before_closing() holds for this run, says
/// "Press Enter to close." on the console and waits for Enter, so that the
/// outcome can be read; otherwise returns at once. POSIX systems never wait.
void wait_before_closing();

#endif  // RENUMBER_PLATFORM_CONSOLE_H_
