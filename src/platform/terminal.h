#ifndef RENUMBER_PLATFORM_TERMINAL_H_
#define RENUMBER_PLATFORM_TERMINAL_H_

#include <cstddef>

/// The standard streams.
enum class StandardStream { input, output, error };

/// Whether `stream` is a terminal (on Windows, a console).
bool is_terminal(StandardStream stream);

/// Has standard input read byte by byte from the system, with no buffer of
/// its own, so that input_waits() sees everything not yet read. Call before
/// the first read; POSIX systems only, elsewhere it does nothing.
void read_input_unbuffered();

/// Whether reading standard input now would wait for the user, as nothing
/// has been typed ahead (where that cannot be told, true).
bool input_waits();

/// Writes `text` straight to standard error's file, unbuffered, whole
/// unless that fails. Safe in a signal handler.
void write_error(const char* text, std::size_t length);

#endif  // RENUMBER_PLATFORM_TERMINAL_H_
