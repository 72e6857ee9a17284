/*
 * Puts the questions in a fixed order and starts each renaming pass once its own answers are
 * complete. An optional flat pass comes first, then the subtask pass, and both are handed the same
 * running number. An ended input or an interrupted pass leaves at once, with no further question.
 */
#include "dialogue/dialogue.h"

#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/ask.h"
#include "dialogue/checked_input.h"
#include "renaming/rename_sequence.h"

namespace {

const char kMode1Prompt[] = "input MODE1 ( 0 = not subtask, 1 = subtask ) : ";
const char kModePrompt[] = "input mode( 0 = in, 1 = out ) : ";
const char kNumOfDataPrompt[] = "num of data : ";
const char kNoOfSubTasksPrompt[] = "input no of sub tasks : ";
const char kDataNoPrompt[] = "th task's data no : ";

// The caller says so, with what the run renamed.
DialogueEnd input_ended(const Console&) { return DialogueEnd::input_ended; }

DialogueEnd ask_and_rename(const Console& console, CommandRunner& runner) {
  std::int64_t next_no = 1;

  const auto MODE1 = ask(console, kMode1Prompt);
  if (!MODE1) return input_ended(console);

  if (*MODE1 == 0) {
    const auto mode = ask(console, kModePrompt);
    if (!mode) return input_ended(console);
    const auto num_of_data = ask(console, kNumOfDataPrompt);
    if (!num_of_data) return input_ended(console);
    if (!rename_flat(*mode, *num_of_data, next_no, runner)) return DialogueEnd::interrupted;
  }

  // Asked again even after a flat pass, so the two passes may differ in mode. If the input ends
  // from here on, a flat pass has already been carried out.
  const auto mode = ask(console, kModePrompt);
  if (!mode) return input_ended(console);
  const auto no_of_sub_tasks = ask(console, kNoOfSubTasksPrompt);
  if (!no_of_sub_tasks) return input_ended(console);

  // Grows with the answers, so any number of subtasks fits.
  std::vector<std::int32_t> data_no;
  // The counter is 64 bits wide because at 2147483647 subtasks a 32-bit one would overflow on its
  // last step. Zero or a negative number asks nothing and leaves the list empty.
  for (std::int64_t subtask_no = 1; subtask_no <= *no_of_sub_tasks; ++subtask_no) {
    const auto count = ask(console, std::to_string(subtask_no) + kDataNoPrompt);
    if (!count) return input_ended(console);
    data_no.push_back(*count);
  }
  if (!rename_subtasks(*mode, data_no, next_no, runner)) return DialogueEnd::interrupted;
  return DialogueEnd::answered;
}

}  // namespace

DialogueEnd run_dialogue(const Console& console, CommandRunner& runner) {
  // The exception can come from any question, so it is caught around the whole dialogue; passes
  // already finished stay as they are.
  try {
    return ask_and_rename(console, runner);
  } catch (const UnreadableInput& error) {
    console.err << "renumber: cannot read the answers: " << error.what() << '\n';
    return DialogueEnd::unreadable;
  }
}
