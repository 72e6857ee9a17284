#include "questions/count_question.h"

#include <istream>

#include "questions/ask.h"

namespace {

constexpr std::int64_t kFarPast = 100;

// Takes the blanks after the last answer, up to its line end; false where
// more was typed on that line (it is not the user's last word yet) or the
// input ended.
bool line_ends_here(std::istream& in) {
  for (int c = in.peek();; c = in.peek()) {
    if (c == '\n') {
      in.get();
      return true;
    }
    if (c != ' ' && c != '\t' && c != '\r') return false;
    in.get();
  }
}

std::string files_there(std::int64_t there) {
  if (there == 0) return "none of them is there";
  return std::to_string(there) + (there == 1 ? " of them is there" : " of them are there");
}

}  // namespace

bool far_past_the_folder(std::int64_t count, std::int64_t there) {
  const std::int64_t missing = count - there;
  return missing >= kFarPast && missing > there;
}

std::optional<std::int32_t> settled_count(const DialogueStreams& streams,
                                          const AnswerSource& answers, const std::string& set,
                                          std::int64_t set_no, std::int32_t count,
                                          const FolderView& files) {
  // The question and its answer go to the error stream: the dialogue's own
  // lines stay as they are.
  const DialogueStreams asked{streams.in, streams.err, streams.err};
  while (answers.typed_at_terminal()) {
    const std::int64_t there = files.count_to(set_no, count);
    if (!far_past_the_folder(count, there) || !line_ends_here(streams.in)) break;
    const std::string typed = std::to_string(count);
    const auto answer =
        ask(asked, "renumber: " + set + " was answered as " + typed + " files, but " +
                       files_there(there) + "; type " + typed +
                       " again to go ahead, or the right count: ");
    if (!answer) return std::nullopt;
    if (*answer == count) break;
    count = *answer;
  }
  return count;
}
