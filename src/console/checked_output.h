#ifndef RENUMBER_CONSOLE_CHECKED_OUTPUT_H_
#define RENUMBER_CONSOLE_CHECKED_OUTPUT_H_

#include <cstdio>
#include <streambuf>

/// A stream buffer that hands everything straight on to the C stream `out`
/// and writes it out at each flush. The first write that fails is reported
/// once on `err` with the system's reason, as "renumber: write error: No
/// space left on device"; failed() says so from then on. A write cut short
/// by an interruption (see catch_interruptions()) fails without a word: the
/// run is ending. What is written is told to note_output() (prompt_line.h).
class CheckedOutput : public std::streambuf {
 public:
  CheckedOutput(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  bool failed() const { return failed_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool check(bool written);

  std::FILE* out_;
  std::FILE* err_;
  bool failed_ = false;
};

#endif  // RENUMBER_CONSOLE_CHECKED_OUTPUT_H_
