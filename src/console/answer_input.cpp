#include "console/answer_input.h"

#include <cerrno>
#include <cstring>

#include "console/prompt_line.h"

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
    const int error = errno;
    std::clearerr(in_);
    if (error != EINTR) throw UnreadableInput(std::strerror(error));
  }
}
