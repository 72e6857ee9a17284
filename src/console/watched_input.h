#ifndef RENUMBER_CONSOLE_WATCHED_INPUT_H_
#define RENUMBER_CONSOLE_WATCHED_INPUT_H_

#include <streambuf>

/// A stream buffer that takes the answers from `from` a character at a
/// time and tells prompt_line.h when a line typed at the terminal came.
class WatchedInput : public std::streambuf {
 public:
  explicit WatchedInput(std::streambuf& from) : from_(from) {}

 protected:
  int_type underflow() override;

 private:
  std::streambuf& from_;
  char held_ = 0;  // the character taken last
};

#endif  // RENUMBER_CONSOLE_WATCHED_INPUT_H_
