#include "renaming/rename_sequence.h"

// Loop counters are 64 bits wide so that a count of 2147483647 ends the loop
// instead of overflowing it. The lines are those of PassPlan::command,
// composed in order without its search for the subtask of each number.

namespace {

// Echoes `line`; false when the runner was interrupted while echoing (an
// echo blocked on a full pipe is cut short): its rename has not begun, so it
// is not made.
bool echoed(const command_line& line, CommandRunner& runner) {
  runner.echo_command(line);
  return !runner.interrupted();
}

// Ends the pass; false when it was interrupted.
bool finish(CommandRunner& runner) {
  runner.end_pass();
  return !runner.interrupted();
}

}  // namespace

bool rename_flat(std::int32_t mode, std::int32_t num_of_data, std::int64_t& next_no,
                 CommandRunner& runner, FlatEcho echo) {
  runner.begin_planned_pass(PassPlan(PassPlan::Kind::flat, mode, {num_of_data}, next_no));
  for (std::int64_t file_no = 1; file_no <= num_of_data && !runner.interrupted(); ++file_no) {
    const command_line line = flat_command(static_cast<std::int32_t>(file_no), mode, next_no);
    if (echo == FlatEcho::shown && !echoed(line, runner)) break;
    runner.run_command(line);
  }
  return finish(runner);
}

bool rename_subtasks(std::int32_t mode, const std::vector<std::int32_t>& data_no,
                     std::int64_t& next_no, CommandRunner& runner) {
  runner.begin_planned_pass(PassPlan(PassPlan::Kind::subtasks, mode, data_no, next_no));
  for (std::size_t index = 0; index < data_no.size(); ++index) {
    const auto subtask_no = static_cast<std::int32_t>(index + 1);
    for (std::int64_t file_no = 1; file_no <= data_no[index]; ++file_no) {
      if (runner.interrupted()) return finish(runner);
      const command_line line =
          subtask_command(subtask_no, static_cast<std::int32_t>(file_no), mode, next_no);
      if (!echoed(line, runner)) return finish(runner);
      runner.run_command(line);
    }
  }
  return finish(runner);
}
