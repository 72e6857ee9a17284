#ifndef RENUMBER_QUESTIONS_CONSOLE_H_
#define RENUMBER_QUESTIONS_CONSOLE_H_

#include <istream>
#include <ostream>

/// The streams of the dialogue: answers come from `in`, prompts go to `out`,
/// messages about the answers to `err`.
struct Console {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

#endif  // RENUMBER_QUESTIONS_CONSOLE_H_
