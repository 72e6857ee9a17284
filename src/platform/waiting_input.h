#ifndef RENUMBER_PLATFORM_WAITING_INPUT_H_
#define RENUMBER_PLATFORM_WAITING_INPUT_H_

#include <cstddef>
#include <cstdio>
#include <string>

/// Has the C stream `in` read from the system only what is taken from it,
/// keeping nothing read ahead, so that waiting_input() sees all that is
/// left. A console on Windows keeps its buffer. Call before the first read.
void read_input_as_taken(std::FILE* in);

/// Appends to `text` what the file behind `in` holds now that a read would
/// not wait for, at most `limit` bytes: the rest of a regular file (left in
/// place), what waits in a pipe, FIFO or socket (taken from it). Never
/// waits. False for a terminal or a console, and for what it cannot tell.
bool waiting_input(std::FILE* in, std::size_t limit, std::string& text);

#endif  // RENUMBER_PLATFORM_WAITING_INPUT_H_
