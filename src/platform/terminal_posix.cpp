/*
 * Answers terminal questions and writes errors through the POSIX descriptors, past the C streams.
 * input_waits() therefore cannot see bytes that stdin has buffered, which is why
 * read_input_unbuffered() must come first.
 */
#include "platform/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

int descriptor(StandardStream stream) {
  return stream == StandardStream::input    ? STDIN_FILENO
         : stream == StandardStream::output ? STDOUT_FILENO
                                            : STDERR_FILENO;
}

}  // namespace

bool is_terminal(StandardStream stream) { return isatty(descriptor(stream)) == 1; }

void read_input_unbuffered() { std::setvbuf(stdin, nullptr, _IONBF, 0); }

bool input_waits() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  // With a zero timeout, 0 means nothing is ready; end of input counts as ready, so it gives
  // false.
  return poll(&input, 1, 0) == 0;
}

void write_error(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDERR_FILENO, text, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}
