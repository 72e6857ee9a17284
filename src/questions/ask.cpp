#include "questions/ask.h"

#include <limits>
#include <string>

#include "text/shown_text.h"

namespace {

constexpr std::size_t kShownLength = 40;  // how much of a bad answer the message repeats
constexpr int kEnd = std::char_traits<char>::eof();

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// One word of the input, read a character at a time: what a message would
// show of it, and whether it is wholly a whole number in range.
class Word {
 public:
  void add(int c) {
    const bool first = typed_.empty();
    if (typed_.size() < kShownLength)
      typed_ += static_cast<char>(c);
    else
      cut_ = true;
    if (first && (c == '+' || c == '-')) {
      negative_ = c == '-';
      return;
    }
    if (!is_digit(c)) {
      number_ = false;
      return;
    }
    digits_ = true;
    if (magnitude_ <= limit()) magnitude_ = magnitude_ * 10 + (c - '0');
  }

  std::optional<std::int32_t> answer() const {
    if (!number_ || !digits_ || magnitude_ > limit()) return std::nullopt;
    return static_cast<std::int32_t>(negative_ ? -magnitude_ : magnitude_);
  }

  std::string shown() const { return shown_text(typed_, cut_); }

 private:
  std::int64_t limit() const {
    return negative_ ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                     : std::numeric_limits<std::int32_t>::max();
  }

  std::string typed_;
  bool cut_ = false;
  bool negative_ = false;
  bool number_ = true;
  bool digits_ = false;
  std::int64_t magnitude_ = 0;  // stops growing once past the limit
};

void skip_space(std::istream& in) {
  while (is_space(in.peek())) in.get();
}

void drop_line(std::istream& in) {
  for (int c = in.get(); c != '\n' && c != kEnd; c = in.get()) {
  }
}

}  // namespace

std::optional<std::int32_t> ask(const Console& console, std::string_view prompt) {
  for (;;) {
    console.out << prompt;
    console.out.flush();
    skip_space(console.in);
    if (console.in.peek() == kEnd) return std::nullopt;

    Word word;
    for (int c = console.in.peek(); c != kEnd && !is_space(c); c = console.in.peek())
      word.add(console.in.get());
    if (const auto answer = word.answer()) return answer;

    console.err << "renumber: invalid answer '" << word.shown()
                << "': expected a whole number from -2147483648 to 2147483647\n";
    drop_line(console.in);
  }
}
