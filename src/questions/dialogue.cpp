#include "questions/dialogue.h"

#include <cstdint>
#include <string>
#include <vector>

#include "questions/answer_checks.h"
#include "renaming/pass_plan.h"
#include "renaming/rename_sequence.h"

namespace {

const char kMode1Prompt[] = "input MODE1 ( 0 = not subtask, 1 = subtask ) : ";
const char kModePrompt[] = "input mode( 0 = in, 1 = out ) : ";
const char kNumOfDataPrompt[] = "num of data : ";
const char kNoOfSubTasksPrompt[] = "input no of sub tasks : ";
const char kDataNoPrompt[] = "th task's data no : ";

}  // namespace

DialogueEnd run_dialogue(const DialogueStreams& console, CommandRunner& runner, Folder& folder,
                         AnswerSource answers, FlatEcho flat_echo) {
  std::int64_t next_no = 1;

  const auto MODE1 = answers.next(console, kMode1Prompt);
  if (!MODE1) return DialogueEnd::input_ended;

  if (*MODE1 == 0) {
    const auto mode = answers.next(console, kModePrompt);
    if (!mode) return DialogueEnd::input_ended;
    const auto num_of_data = answers.next(console, kNumOfDataPrompt);
    if (!num_of_data) return DialogueEnd::input_ended;
    // A run that finishes an interrupted one finds its renames done already.
    if (!runner.finishes_a_run(PassPlan(PassPlan::Kind::flat, *mode, {*num_of_data}, next_no)))
      check_flat_answer(*num_of_data, folder, console.err);
    if (!rename_flat(*mode, *num_of_data, next_no, runner, flat_echo)) return DialogueEnd::interrupted;
  }

  const auto mode = answers.next(console, kModePrompt);
  if (!mode) return DialogueEnd::input_ended;
  const auto no_of_sub_tasks = answers.next(console, kNoOfSubTasksPrompt);
  if (!no_of_sub_tasks) return DialogueEnd::input_ended;

  // Grows with the answers, so any number of subtasks fits.
  std::vector<std::int32_t> data_no;
  for (std::int64_t subtask_no = 1; subtask_no <= *no_of_sub_tasks; ++subtask_no) {
    const auto count = answers.next(console, std::to_string(subtask_no) + kDataNoPrompt);
    if (!count) return DialogueEnd::input_ended;
    data_no.push_back(*count);
  }
  if (!runner.finishes_a_run(PassPlan(PassPlan::Kind::subtasks, *mode, data_no, next_no)))
    check_subtask_answers(*MODE1 == 0, *no_of_sub_tasks, data_no, folder, console.err);
  if (!rename_subtasks(*mode, data_no, next_no, runner)) return DialogueEnd::interrupted;
  return DialogueEnd::answered;
}
