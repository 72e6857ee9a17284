/*
 * Reads a C stream one character at a time and separates its end, returned as eof, from a read
 * error, thrown as UnreadableInput.
 */
#include "console/checked_input.h"

#include <cerrno>
#include <cstring>

CheckedInput::int_type CheckedInput::underflow() {
  for (;;) {
    const int c = std::getc(in_);
    if (c != EOF) {
      held_ = static_cast<char>(c);
      setg(&held_, &held_, &held_ + 1);
      return traits_type::to_int_type(held_);
    }
    if (!std::ferror(in_)) return traits_type::eof();
    // The reason is saved before clearerr() can overwrite it.
    const int error = errno;
    std::clearerr(in_);
    if (error != EINTR) throw UnreadableInput(std::strerror(error));
  }
}
