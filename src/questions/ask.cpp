/*
 * Prompts and reads one word at a time until a word is a valid 32-bit number or the input ends.
 * Each character goes to a Word, which keeps a bounded copy for the error message and feeds the
 * number reader alongside.
 */
#include "questions/ask.h"

#include <limits>
#include <string>

#include "text/answer_words.h"
#include "text/escaped_text.h"
#include "text/whole_number.h"

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

// Any sign and any leading zeros: "+0042", "-7".
NumberForm answer_form() {
  NumberForm form;
  form.minus = true;
  form.plus = true;
  return form;
}

// One word of the input, read a character at a time: what a message would
// show of it, and whether it is wholly a whole number in range.
class Word {
 public:
  void add(int c) {
    if (typed_.size() < kShownAnswerLength)
      typed_ += static_cast<char>(c);
    else
      cut_ = true;
    // Fed even after the shown copy is cut, so the whole word is judged, however long.
    number_.take(static_cast<char>(c));
  }

  std::optional<std::int32_t> answer() const {
    const auto number = number_.number();
    if (!number) return std::nullopt;
    return static_cast<std::int32_t>(*number);
  }

  std::string shown() const { return shown_text(typed_, cut_); }

 private:
  std::string typed_;
  bool cut_ = false;
  NumberReader number_{answer_form(), std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max()};
};

void skip_space(std::istream& in) {
  while (is_answer_space(in.peek())) in.get();
}

void drop_line(std::istream& in) {
  for (int c = in.get(); c != '\n' && c != kEnd; c = in.get()) {
  }
}

}  // namespace

std::optional<std::int32_t> ask(const DialogueStreams& streams, std::string_view prompt) {
  for (;;) {
    streams.out << prompt;
    streams.out.flush();
    skip_space(streams.in);
    if (streams.in.peek() == kEnd) return std::nullopt;

    Word word;
    // Peeking before taking leaves the blank or line end in the stream, where later code can still
    // see whether the line ended.
    for (int c = streams.in.peek(); c != kEnd && !is_answer_space(c); c = streams.in.peek())
      word.add(streams.in.get());
    if (const auto answer = word.answer()) return answer;

    streams.err << "renumber: invalid answer '" << word.shown()
                << "': expected a whole number from -2147483648 to 2147483647\n";
    // Without this, the words left on the line would answer the repeated question: after "12x 5",
    // the 5 goes too.
    drop_line(streams.in);
  }
}
