#ifndef RENUMBER_CONSOLE_ANSWER_INPUT_H_
#define RENUMBER_CONSOLE_ANSWER_INPUT_H_

#include <cstddef>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>

/// The input cannot be read, which is not its end; what() is the system's
/// reason, such as "Resource temporarily unavailable".
class UnreadableInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The answers' stream buffer: reads the C stream `in` a character at a time,
/// so that nothing is read ahead of the answer in hand (`in` itself keeps no
/// buffer but at a console), and tells note_input() (prompt_line.h) of each
/// character and of the input's end. A read error throws UnreadableInput,
/// which an istream whose exceptions() include badbit passes on; a read cut
/// short by a signal is made again.
class AnswerInput : public std::streambuf {
 public:
  /// Before the first read of `in`.
  explicit AnswerInput(std::FILE* in);

  /// What is left unread that can be had without waiting: the character in
  /// hand, then what waiting_input() finds; at most `limit` bytes. Nothing
  /// from a terminal or a console, whose user may be typing still.
  std::optional<std::string> left_unread(std::size_t limit);

 protected:
  int_type underflow() override;

 private:
  std::FILE* in_;
  char held_ = 0;  // the character read last, while it is the get area
};

#endif  // RENUMBER_CONSOLE_ANSWER_INPUT_H_
