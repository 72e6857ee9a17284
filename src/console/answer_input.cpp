/*
 * Feeds an istream from a C stream through a get area of one character, so each further read comes
 * back to underflow(), which reports it to note_input().
 */
#include "console/answer_input.h"

#include <cerrno>
#include <cstring>

#include "console/prompt_line.h"
#include "platform/waiting_input.h"

AnswerInput::AnswerInput(std::FILE* in) : in_(in) { read_input_as_taken(in); }

std::optional<std::string> AnswerInput::left_unread(std::size_t limit) {
  // The get area holds the character in hand if it was peeked at but not yet taken.
  std::string text(gptr(), egptr());
  if (text.size() > limit) text.resize(limit);
  if (!waiting_input(in_, limit - text.size(), text)) return std::nullopt;
  return text;
}

AnswerInput::int_type AnswerInput::underflow() {
  for (;;) {
    const int c = std::getc(in_);
    if (c != EOF) {
      note_input(true);
      held_ = static_cast<char>(c);
      setg(&held_, &held_, &held_ + 1);
      return traits_type::to_int_type(held_);
    }
    if (!std::ferror(in_)) {
      note_input(false);
      return traits_type::eof();
    }
    // Saved first, since clearerr() may change errno.
    const int error = errno;
    std::clearerr(in_);
    if (error != EINTR) throw UnreadableInput(std::strerror(error));
  }
}
