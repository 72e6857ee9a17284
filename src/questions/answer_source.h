#ifndef RENUMBER_QUESTIONS_ANSWER_SOURCE_H_
#define RENUMBER_QUESTIONS_ANSWER_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "questions/dialogue_streams.h"
#include "renaming/found_counts.h"
#include "renaming/given_answer.h"

/// Where the dialogue's answers come from. Typed, by default: each is asked
/// (see ask()). Given: each is taken in turn and shown after its prompt with
/// a line end, as if typed; an empty one is asked, and past the last the
/// input counts as ended.
class AnswerSource {
 public:
  AnswerSource() = default;
  /// Typed, `at_terminal` where by a user who waits at a terminal and sees
  /// standard error there.
  static AnswerSource typed(bool at_terminal) {
    AnswerSource source;
    source.at_terminal_ = at_terminal;
    return source;
  }
  /// In the order that the dialogue asks its questions.
  explicit AnswerSource(std::vector<GivenAnswer> given) : typed_(false), given_(std::move(given)) {}
  /// The counts that `found` gives, the mode questions asked; where it
  /// holds no subtask set, their mode is answered 0.
  static AnswerSource counted(const FoundCounts& found);

  /// Whether the answers are typed at a terminal (see typed_at_terminal()).
  bool typed_at_terminal() const { return typed_ && at_terminal_; }

  /// The answer to the question of `prompt`; nothing where the input ended.
  std::optional<std::int32_t> next(const DialogueStreams& streams, std::string_view prompt);

 private:
  bool typed_ = true;
  bool at_terminal_ = false;
  std::vector<GivenAnswer> given_;
  std::size_t at_ = 0;  // the next of `given_`
};

#endif  // RENUMBER_QUESTIONS_ANSWER_SOURCE_H_
