#ifndef RENUMBER_TEXT_ANSWER_WORDS_H_
#define RENUMBER_TEXT_ANSWER_WORDS_H_

#include <cstddef>

/// Whether `c` (a char, or an int as a stream gives it) parts two answers
/// as the dialogue reads them: a blank, a tab or any line end.
constexpr bool is_answer_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// How much of an answer a message repeats.
constexpr std::size_t kShownAnswerLength = 40;

#endif  // RENUMBER_TEXT_ANSWER_WORDS_H_
