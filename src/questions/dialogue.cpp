#include "questions/dialogue.h"

#include <cstdint>
#include <string>
#include <vector>

#include "questions/answer_checks.h"
#include "questions/count_question.h"
#include "renaming/folder_view.h"
#include "renaming/pass_plan.h"
#include "renaming/set_naming.h"
#include "renaming/rename_sequence.h"

namespace {

const char kMode1Prompt[] = "input MODE1 ( 0 = not subtask, 1 = subtask ) : ";
const char kModePrompt[] = "input mode( 0 = in, 1 = out ) : ";
const char kNumOfDataPrompt[] = "num of data : ";
const char kNoOfSubTasksPrompt[] = "input no of sub tasks : ";
const char kDataNoPrompt[] = "th task's data no : ";

// The listing of a pass that renames something, looked at once its answers
// are in (one listing may serve the run: listing_cache.h); null where it
// renames nothing or the folder cannot be listed, which is said on `err`:
// then every rename is tried.
const FolderView* list_pass(const PassPlan& plan, Folder& folder, FolderView& room,
                            std::ostream& err) {
  if (plan.planned() == 0) return nullptr;
  std::string reason;
  if (const FolderView* listed = folder.view(room, reason)) return listed;
  err << "renumber: warning: cannot list the current folder: " << reason
      << "; the counts are not checked against it\n";
  return nullptr;
}

}  // namespace

DialogueEnd run_dialogue(const DialogueStreams& streams, CommandRunner& runner, Folder& folder,
                         AnswerSource answers, const RunConfig& config,
                         const RunFinishing& finishes_a_run) {
  std::int64_t next_no = 1;
  FolderView room;  // for a listing of the dialogue's own

  const auto MODE1 = answers.next(streams, kMode1Prompt);
  if (!MODE1) return DialogueEnd::input_ended;

  if (*MODE1 == 0) {
    const auto mode = answers.next(streams, kModePrompt);
    if (!mode) return DialogueEnd::input_ended;
    auto num_of_data = answers.next(streams, kNumOfDataPrompt);
    if (!num_of_data) return DialogueEnd::input_ended;
    const PassPlan plan(PassPlan::Kind::flat, *mode, {*num_of_data}, next_no, kFileWidth);
    const FolderView* listed = list_pass(plan, folder, room, streams.err);
    // A run that finishes an interrupted one finds its renames done already.
    if (!finishes_a_run || !finishes_a_run(plan)) {
      if (listed)
        num_of_data = settled_count(streams, answers, "the flat set", 0, *num_of_data, *listed);
      if (!num_of_data) return DialogueEnd::input_ended;
      check_flat_answer(*num_of_data, listed, folder, streams.err);
    }
    if (!rename_flat(*mode, *num_of_data, next_no, runner, listed, config))
      return DialogueEnd::interrupted;
  }

  const auto mode = answers.next(streams, kModePrompt);
  if (!mode) return DialogueEnd::input_ended;
  const auto no_of_sub_tasks = answers.next(streams, kNoOfSubTasksPrompt);
  if (!no_of_sub_tasks) return DialogueEnd::input_ended;

  // Grows with the answers, so any number of subtasks fits.
  std::vector<std::int32_t> data_no;
  for (std::int64_t subtask_no = 1; subtask_no <= *no_of_sub_tasks; ++subtask_no) {
    const auto count = answers.next(streams, std::to_string(subtask_no) + kDataNoPrompt);
    if (!count) return DialogueEnd::input_ended;
    data_no.push_back(*count);
  }
  const PassPlan plan(PassPlan::Kind::subtasks, *mode, data_no, next_no, kFileWidth);
  const FolderView* listed = list_pass(plan, folder, room, streams.err);
  if (!finishes_a_run || !finishes_a_run(plan)) {
    for (std::size_t index = 0; listed && index < data_no.size(); ++index) {
      const auto subtask_no = static_cast<std::int64_t>(index + 1);
      const auto count = settled_count(streams, answers, "subtask " + std::to_string(subtask_no),
                                       subtask_no, data_no[index], *listed);
      if (!count) return DialogueEnd::input_ended;
      data_no[index] = *count;
    }
    check_subtask_answers(*MODE1 == 0, *no_of_sub_tasks, data_no, listed, folder, streams.err);
  }
  if (!rename_subtasks(*mode, data_no, next_no, runner, listed))
    return DialogueEnd::interrupted;
  return DialogueEnd::answered;
}
