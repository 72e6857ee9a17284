#ifndef RENUMBER_PLATFORM_CONSOLE_WINDOW_H_
#define RENUMBER_PLATFORM_CONSOLE_WINDOW_H_

/// Whether this system's tools take "/?" for help, as those of Windows do.
bool takes_slash_help();

/// Ends a run: where should_wait_before_closing() (window_closing.h) holds for this run, says
/// "Press Enter to close." on the console and waits for Enter, so that the
/// outcome can be read; otherwise returns at once. POSIX systems never wait.
void wait_before_closing();

#endif  // RENUMBER_PLATFORM_CONSOLE_WINDOW_H_
