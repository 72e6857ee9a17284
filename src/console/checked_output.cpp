/*
 * Passes output to a C stream without a buffer of its own; overflow(), xsputn() and sync() all put
 * their result through check(), which alone decides what is reported.
 */
#include "console/checked_output.h"

#include <cerrno>
#include <cstring>

#include "platform/interruption.h"
#include "console/prompt_line.h"

bool CheckedOutput::check(bool written) {
  if (written || failed_) return written;
  // Taken before any other library call can change it.
  const int error = errno;
  if (error == EINTR && interruption_pending()) {
    // Cut short so that the run can end: not a fault of the output.
    std::clearerr(out_);
    return false;
  }
  // Set once and never reset, so later failures return false without a second message.
  failed_ = true;
  std::fprintf(err_, "renumber: write error: %s\n", std::strerror(error));
  std::clearerr(out_);
  return false;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  note_output(&byte, 1);
  return check(std::fputc(byte, out_) != EOF) ? c : traits_type::eof();
}

std::streamsize CheckedOutput::xsputn(const char* text, std::streamsize count) {
  const std::size_t written = std::fwrite(text, 1, static_cast<std::size_t>(count), out_);
  // After a short write, only the bytes that went out count.
  note_output(text, written);
  check(written == static_cast<std::size_t>(count));
  return static_cast<std::streamsize>(written);
}

int CheckedOutput::sync() { return check(std::fflush(out_) == 0) ? 0 : -1; }
