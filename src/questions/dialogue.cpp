#include "questions/dialogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "questions/answer_checks.h"
#include "questions/ask.h"
#include "renaming/found_counts.h"
#include "renaming/pass_plan.h"
#include "renaming/rename_sequence.h"

namespace {

const char kMode1Prompt[] = "input MODE1 ( 0 = not subtask, 1 = subtask ) : ";
const char kModePrompt[] = "input mode( 0 = in, 1 = out ) : ";
const char kNumOfDataPrompt[] = "num of data : ";
const char kNoOfSubTasksPrompt[] = "input no of sub tasks : ";
const char kDataNoPrompt[] = "th task's data no : ";

constexpr std::size_t kMisfitsNamed = 10;

// The caller says so, with what the run renamed.
DialogueEnd input_ended(const Console&) { return DialogueEnd::input_ended; }

// The counts of `folder`, or nothing when it gives none, said why on the
// error stream.
std::optional<FoundCounts> find_counts(const Console& console, Folder& folder) {
  CountFinder finder;
  std::string reason;
  if (!folder.list([&finder](std::string_view name) { finder.add(name); }, reason)) {
    console.err << "renumber: cannot list the current folder: " << reason << '\n';
    return std::nullopt;
  }
  FoundCounts found = finder.counts();
  if (!found.has_data_files()) {
    console.err << "renumber: --auto found no data files here (01.txt, ..., subtask1_01.txt, "
                   "...); nothing was renamed\n";
    return std::nullopt;
  }
  if (found.misfits.empty()) return found;
  const std::size_t misfits = found.misfits.size();
  for (std::size_t i = 0; i < misfits && i < kMisfitsNamed; ++i)
    console.err << "renumber: " << misfit_text(found.misfits[i]) << '\n';
  if (misfits > kMisfitsNamed)
    console.err << "renumber: and " << misfits - kMisfitsNamed << " more like these\n";
  console.err << "renumber: --auto cannot tell the counts: " << misfits
              << (misfits == 1 ? " entry fits" : " entries fit")
              << " no run of data files; nothing was renamed\n";
  return std::nullopt;
}

// The answers of a run: each read from the input, or, where the folder has
// given the counts, a count shown as if typed. The mode questions are always
// read, unless every answer is given.
class Answers {
 public:
  Answers(const Console& console, const FoundCounts* found,
          const std::vector<std::optional<std::int32_t>>* given)
      : console_(console), found_(found), given_(given) {}

  std::optional<std::int32_t> MODE1() const {
    return count(kMode1Prompt, found_ ? found_->mode1() : 0);
  }
  std::optional<std::int32_t> mode() const {
    return given_ ? from_given(kModePrompt) : ask(console_, kModePrompt);
  }
  std::optional<std::int32_t> num_of_data() const {
    return count(kNumOfDataPrompt, found_ ? found_->num_of_data : 0);
  }
  std::optional<std::int32_t> no_of_sub_tasks() const {
    return count(kNoOfSubTasksPrompt,
                 found_ ? static_cast<std::int32_t>(found_->data_no.size()) : 0);
  }
  std::optional<std::int32_t> data_no(std::int64_t subtask_no) const {
    return count(std::to_string(subtask_no) + kDataNoPrompt,
                 found_ ? found_->data_no[static_cast<std::size_t>(subtask_no - 1)] : 0);
  }

 private:
  std::optional<std::int32_t> count(const std::string& prompt, std::int32_t found) const {
    if (given_ != nullptr) return from_given(prompt);
    if (found_ == nullptr) return ask(console_, prompt);
    return shown(prompt, found);
  }
  std::optional<std::int32_t> shown(const std::string& prompt,
                                    std::optional<std::int32_t> answer) const {
    if (!answer) return answer;
    console_.out << prompt << *answer << '\n';
    console_.out.flush();
    return answer;
  }
  std::optional<std::int32_t> from_given(const std::string& prompt) const {
    if (at_ >= given_->size()) return std::nullopt;
    const std::optional<std::int32_t>& answer = (*given_)[at_++];
    return answer ? shown(prompt, answer) : ask(console_, prompt);
  }

  const Console& console_;
  const FoundCounts* found_;                  // nothing when every count is read
  const std::vector<std::optional<std::int32_t>>* given_;  // every answer, when given
  mutable std::size_t at_ = 0;                // the next of `given_`
};

}  // namespace

DialogueEnd run_dialogue(const Console& console, CommandRunner& runner, Folder& folder,
                         bool auto_answers,
                         const std::vector<std::optional<std::int32_t>>* given) {
  std::optional<FoundCounts> found;
  if (auto_answers && given == nullptr && !(found = find_counts(console, folder)))
    return DialogueEnd::no_counts;
  const Answers answers(console, found ? &*found : nullptr, given);

  std::int64_t next_no = 1;

  const auto MODE1 = answers.MODE1();
  if (!MODE1) return input_ended(console);

  if (*MODE1 == 0) {
    const auto mode = answers.mode();
    if (!mode) return input_ended(console);
    const auto num_of_data = answers.num_of_data();
    if (!num_of_data) return input_ended(console);
    // A run that finishes an interrupted one finds its renames done already.
    if (!runner.finishes_a_run(PassPlan(PassPlan::Kind::flat, *mode, {*num_of_data}, next_no)))
      check_flat_answer(*num_of_data, folder, console.err);
    if (!rename_flat(*mode, *num_of_data, next_no, runner)) return DialogueEnd::interrupted;
  }

  const auto mode = answers.mode();
  if (!mode) return input_ended(console);
  const auto no_of_sub_tasks = answers.no_of_sub_tasks();
  if (!no_of_sub_tasks) return input_ended(console);

  // Grows with the answers, so any number of subtasks fits.
  std::vector<std::int32_t> data_no;
  for (std::int64_t subtask_no = 1; subtask_no <= *no_of_sub_tasks; ++subtask_no) {
    const auto count = answers.data_no(subtask_no);
    if (!count) return input_ended(console);
    data_no.push_back(*count);
  }
  if (!runner.finishes_a_run(PassPlan(PassPlan::Kind::subtasks, *mode, data_no, next_no)))
    check_subtask_answers(*MODE1 == 0, *no_of_sub_tasks, data_no, folder, console.err);
  if (!rename_subtasks(*mode, data_no, next_no, runner)) return DialogueEnd::interrupted;
  return DialogueEnd::answered;
}
