#ifndef RENUMBER_PLATFORM_CONSOLE_WINDOW_H_
#define RENUMBER_PLATFORM_CONSOLE_WINDOW_H_

/// Whether this system's tools take "/?" for help, as those of Windows do.
bool takes_slash_help();

/// How many processes share this process's console window; 0 where there is
/// none, and always on POSIX systems, whose terminals outlive their programs.
unsigned console_processes();

/// Whether standard input is the console.
bool input_is_console();

/// Says "Press Enter to close." on the console, never on a redirected
/// standard output, and waits for Enter, keys pressed before it dropped.
void wait_for_enter();

#endif  // RENUMBER_PLATFORM_CONSOLE_WINDOW_H_
