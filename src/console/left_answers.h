#ifndef RENUMBER_CONSOLE_LEFT_ANSWERS_H_
#define RENUMBER_CONSOLE_LEFT_ANSWERS_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "console/answer_input.h"

/// The most that a run's end looks at of what is left of its input.
constexpr std::size_t kLeftLookLimit = std::size_t{1} << 20;

/// The warning that `text`, what was left of the input, holds answers, with
/// how many (blank-separated words, as the dialogue reads them) and the
/// first, shown as an invalid answer is; "or more" where `cut`, the look
/// having stopped before the input's end. Empty where it holds none.
std::string left_answers_line(std::string_view text, bool cut);

/// At the end of a run whose questions were all answered: writes to `err`
/// the warning of what is left in `input` (see AnswerInput::left_unread()),
/// so that a script whose answers are out of step with the questions is
/// caught. Never waits for more input.
void warn_of_left_answers(AnswerInput& input, std::ostream& err);

#endif  // RENUMBER_CONSOLE_LEFT_ANSWERS_H_
