/*
 * Gathers text in pending_ until a flush or the destructor passes it to write(). No put area is
 * set, so each character arrives through overflow() or xsputn().
 */
#include "platform/line_writer_posix.h"

#include <cerrno>

#include <unistd.h>

LineWriter::LineWriter(int fd) : fd_(fd), terminal_(isatty(fd) == 1) {}

LineWriter::~LineWriter() { write_out(pending_.size()); }

void LineWriter::write_out(std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t written = write(fd_, pending_.data() + done, count - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;  // nowhere left to say it
    done += static_cast<std::size_t>(written);
  }
  // Dropped even where a write failed, so that lost text is not tried again.
  pending_.erase(0, count);
}

LineWriter::int_type LineWriter::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_ += traits_type::to_char_type(c);
  return c;
}

std::streamsize LineWriter::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  return count;
}

int LineWriter::sync() {
  if (terminal_) {
    write_out(pending_.size());
    return 0;
  }
  const std::size_t end = pending_.rfind('\n');
  // With "ab\ncd" pending, end is 2: three bytes go out and "cd" stays.
  if (end != std::string::npos) write_out(end + 1);
  return 0;
}
