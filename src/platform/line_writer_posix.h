#ifndef RENUMBER_PLATFORM_LINE_WRITER_POSIX_H_
#define RENUMBER_PLATFORM_LINE_WRITER_POSIX_H_

#include <streambuf>
#include <string>

/// A stream buffer that hands a descriptor whole lines, each in one write,
/// so that the lines of runs that share one log never mix. A flush writes
/// the lines completed so far, and at a terminal a line left open too (a
/// question that waits for its answer there); otherwise a line left open is
/// written when the buffer is destroyed.
class LineWriter : public std::streambuf {
 public:
  explicit LineWriter(int fd);
  ~LineWriter() override;
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void write_out(std::size_t count);

  int fd_;
  bool terminal_;
  std::string pending_;
};

#endif  // RENUMBER_PLATFORM_LINE_WRITER_POSIX_H_
