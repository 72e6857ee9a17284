#include "renaming/rename_sequence.h"

#include <algorithm>
#include <utility>

#include "renaming/echo_and_run.h"
#include "renaming/set_naming.h"

// Loop counters are 64 bits wide so that a count of 2147483647 ends the loop
// instead of overflowing it. The lines are those of PassPlan::command,
// composed in order without its search for the subtask of each number.

namespace {

// Ends the pass; false when it was interrupted.
bool finish(CommandRunner& runner) {
  runner.end_pass();
  return !runner.interrupted();
}

// The renames of a pass that are sent to the runner one by one: those whose
// source is there, and those that count as done already.
class Visits {
 public:
  Visits(const FolderView* files, NumberSet done) : files_(files), done_(std::move(done)) {}

  /// The first file of `set` from `file_no` to `last` that is visited, or
  /// last + 1; `start_no` is the number of the set's file 1.
  std::int64_t next(std::int64_t set, std::int64_t file_no, std::int64_t last,
                    std::int64_t start_no) const {
    if (files_ == nullptr) return file_no;
    std::int64_t next = last + 1;
    if (const auto there = files_->next_there(set, file_no)) next = std::min(next, *there);
    if (const auto done = done_.next_from(start_no + file_no - 1))
      next = std::min(next, *done - start_no + 1);
    return next;
  }

 private:
  const FolderView* files_;
  NumberSet done_;
};

// Passes over files `file_no` to `last` of a set, numbered from `next_no`,
// composed by compose(file_no, next_no). With `shown`, each line is shown
// first, until an interruption.
template <typename Compose>
void pass_over(std::int64_t file_no, std::int64_t last, bool shown, std::int64_t& next_no,
               CommandRunner& runner, Compose compose) {
  const std::int64_t count = last - file_no + 1;
  if (!shown) {
    std::int64_t number = next_no;
    const command_line first = compose(file_no, number);
    number = next_no + count - 1;
    const command_line final_line = compose(last, number);
    next_no += count;
    runner.pass_over(first, final_line, count);
    return;
  }
  command_line first{};
  command_line final_line{};
  std::int64_t passed = 0;
  for (std::int64_t at = file_no; at <= last && !runner.interrupted(); ++at) {
    const command_line line = compose(at, next_no);
    runner.echo_passed_over(line);
    if (passed++ == 0) first = line;
    final_line = line;
  }
  if (passed > 0) runner.pass_over(first, final_line, passed);
}

}  // namespace

bool rename_flat(std::int32_t mode, std::int32_t num_of_data, std::int64_t& next_no,
                 CommandRunner& runner, const FolderView* files, const RunConfig& config) {
  const PassPlan plan(PassPlan::Kind::flat, mode, {num_of_data}, next_no, kFileWidth);
  runner.begin_pass(plan.planned(), &plan);
  const Visits visits(files, runner.done_in_pass());
  const bool echoes = config.flat_echo == FlatEcho::shown;
  const bool shown = echoes && runner.shows_lines_passed_over();
  const SetNaming naming = SetNaming::flat(kFileWidth, target_kind(mode));
  const auto compose = [naming](std::int64_t file_no, std::int64_t& number) {
    return rename_command(naming, static_cast<std::int32_t>(file_no), number);
  };
  const std::int64_t start_no = next_no;
  for (std::int64_t file_no = 1; file_no <= num_of_data && !runner.interrupted();) {
    const std::int64_t visited = visits.next(0, file_no, num_of_data, start_no);
    if (visited > file_no) {
      pass_over(file_no, visited - 1, shown, next_no, runner, compose);
      file_no = visited;
      continue;
    }
    const command_line line = compose(file_no, next_no);
    if (!echoes)
      runner.run_command(line);
    else if (!echo_and_run(line, runner))
      break;
    ++file_no;
  }
  return finish(runner);
}

bool rename_subtasks(std::int32_t mode, const std::vector<std::int32_t>& data_no,
                     std::int64_t& next_no, CommandRunner& runner, const FolderView* files) {
  const PassPlan plan(PassPlan::Kind::subtasks, mode, data_no, next_no, kFileWidth);
  runner.begin_pass(plan.planned(), &plan);
  const Visits visits(files, runner.done_in_pass());
  const bool shown = runner.shows_lines_passed_over();
  for (std::size_t index = 0; index < data_no.size(); ++index) {
    const auto subtask_no = static_cast<std::int32_t>(index + 1);
    const SetNaming naming = SetNaming::subtask(subtask_no, kFileWidth, target_kind(mode));
    const auto compose = [naming](std::int64_t file_no, std::int64_t& number) {
      return rename_command(naming, static_cast<std::int32_t>(file_no), number);
    };
    const std::int64_t start_no = next_no;
    for (std::int64_t file_no = 1; file_no <= data_no[index];) {
      if (runner.interrupted()) return finish(runner);
      const std::int64_t visited = visits.next(subtask_no, file_no, data_no[index], start_no);
      if (visited > file_no) {
        pass_over(file_no, visited - 1, shown, next_no, runner, compose);
        file_no = visited;
        continue;
      }
      const command_line line = compose(file_no, next_no);
      if (!echo_and_run(line, runner)) return finish(runner);
      ++file_no;
    }
  }
  return finish(runner);
}
