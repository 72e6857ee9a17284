#include "questions/answer_source.h"

#include "questions/ask.h"

AnswerSource AnswerSource::counted(const FoundCounts& found) {
  std::vector<GivenAnswer> answers;
  answers.emplace_back(found.mode1());
  if (found.mode1() == 0) {
    answers.emplace_back();  // the flat set's mode
    answers.emplace_back(found.num_of_data);
  }
  // Where there is no subtask set its mode matters to nothing: answered too.
  if (found.data_no.empty())
    answers.emplace_back(0);
  else
    answers.emplace_back();  // the subtask sets' mode
  answers.emplace_back(static_cast<std::int32_t>(found.data_no.size()));
  answers.insert(answers.end(), found.data_no.begin(), found.data_no.end());
  return AnswerSource(std::move(answers));
}

std::optional<std::int32_t> AnswerSource::next(const DialogueStreams& streams,
                                               std::string_view prompt) {
  if (typed_) return ask(streams, prompt);
  if (at_ >= given_.size()) return std::nullopt;
  const GivenAnswer& answer = given_[at_++];
  if (!answer) return ask(streams, prompt);
  streams.out << prompt << *answer << '\n';
  streams.out.flush();
  return answer;
}
