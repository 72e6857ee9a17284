/*
 * Asks for one number and repeats the question until an answer is valid or the input ends.
 * Characters are examined with peek() before they are taken, so whatever follows a number stays in
 * the stream for the next question.
 */
#include "dialogue/ask.h"

#include <limits>
#include <string>

namespace {

constexpr std::size_t kShownLength = 40;  // how much of a bad answer the message repeats

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// What was typed, as far as a message repeats it.
struct Typed {
  std::string text;
  bool cut = false;

  void keep(int c) {
    if (text.size() < kShownLength)
      text += static_cast<char>(c);
    else
      cut = true;
  }
};

void skip_space(std::istream& in) {
  while (is_space(in.peek())) in.get();
}

// Reads what extraction would read; false when it is not an answer.
bool read_number(std::istream& in, Typed& typed, std::int32_t& answer) {
  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') {
    negative = in.peek() == '-';
    typed.keep(in.get());
  }
  // The negative side reaches one further, to 2147483648; the negation is done in 64 bits because
  // that value does not fit in 32.
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                      : std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  bool digits = false;
  bool in_range = true;
  while (is_digit(in.peek())) {
    const int digit = in.get() - '0';
    typed.keep('0' + digit);
    digits = true;
    // Once out of range, digits are still taken for the message but no longer added up, so the
    // 64-bit magnitude cannot overflow however long the answer is.
    if (in_range) {
      magnitude = magnitude * 10 + digit;
      in_range = magnitude <= limit;
    }
  }
  if (!digits || !in_range) return false;
  answer = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

void drop_line(std::istream& in) {
  for (int c = in.get(); c != '\n' && c != std::char_traits<char>::eof(); c = in.get()) {
  }
}

}  // namespace

std::optional<std::int32_t> ask(const Console& console, std::string_view prompt) {
  for (;;) {
    console.out << prompt;
    console.out.flush();
    skip_space(console.in);
    if (console.in.peek() == std::char_traits<char>::eof()) return std::nullopt;

    Typed typed;
    std::int32_t answer = 0;
    // "12abc" answers 12 here, and "abc" is left to be refused at the next question.
    if (read_number(console.in, typed, answer)) return answer;

    // Takes the rest of the bad word, so that the message shows "x12" whole and not just its
    // start.
    for (int c = console.in.peek(); c != std::char_traits<char>::eof() && !is_space(c);
         c = console.in.peek())
      typed.keep(console.in.get());
    console.err << "renumber: invalid answer '" << typed.text << (typed.cut ? "..." : "")
                << "': expected a whole number from -2147483648 to 2147483647\n";
    // If the input ends within this line, the next round finds the end and returns nothing.
    drop_line(console.in);
  }
}
