/*
 * Scans what is left of the input for words and turns their number and the first of them into one
 * warning line.
 */
#include "console/left_answers.h"

#include <optional>

#include "text/answer_words.h"
#include "text/escaped_text.h"

std::string left_answers_line(std::string_view text, bool cut) {
  std::size_t count = 0;
  std::string_view first;
  for (std::size_t at = 0; at < text.size();) {
    if (is_answer_space(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !is_answer_space(text[end])) ++end;
    if (count++ == 0) first = text.substr(at, end - at);
    at = end;
  }
  if (count == 0) return "";
  const bool long_first = first.size() > kShownAnswerLength;
  const std::string shown = shown_text(first.substr(0, kShownAnswerLength), long_first);
  const std::string more = cut ? " or more" : "";
  // Uncut "7" gives "1 answer was left unread: '7'"; "3 4" takes the plural form below, with 2
  // answers and '3' as the first.
  if (count == 1 && !cut) return "renumber: warning: 1 answer was left unread: '" + shown + "'\n";
  return "renumber: warning: " + std::to_string(count) + (count == 1 ? " answer" : " answers") +
         more + " were left unread; the first is '" + shown + "'\n";
}

void warn_of_left_answers(AnswerInput& input, std::ostream& err) {
  const std::optional<std::string> left = input.left_unread(kLeftLookLimit);
  if (!left) return;
  // A look that fills the limit counts as cut, even if the input ended exactly there.
  err << left_answers_line(*left, left->size() >= kLeftLookLimit);
}
