/*
 * Takes back a recorded run in two steps: plan_undo() reads the folder and fills an UndoPlan, and
 * undo_renames() runs that plan backwards through a CommandRunner. The plan holds numbers only,
 * one list per pass, so both steps need the same RunRecord to compose the names.
 */
#include "renaming/undo_sequence.h"

#include <algorithm>
#include <functional>
#include <iterator>

std::int64_t UndoPlan::count() const {
  std::int64_t count = 0;
  for (const auto& pass : numbers) count += static_cast<std::int64_t>(pass.size());
  return count;
}

bool plan_undo(const RunRecord& record, FolderView& folder, bool repair, UndoPlan& plan,
               std::string& reason) {
  plan.numbers.assign(record.passes.size(), {});
  plan.repaired = 0;
  std::vector<std::vector<std::int64_t>> sources(record.passes.size());  // old names still there
  const bool listed = folder.list(
      [&](std::string_view name) {
        for (std::size_t p = 0; p < record.passes.size(); ++p) {
          const PassRecord& pass = record.passes[p];
          if (const auto number = pass.plan.source_number(name)) sources[p].push_back(*number);
          const auto number = pass.plan.target_number(name);
          if (!number) continue;
          // The name was in the folder before the pass, or its rename failed, so the file under it
          // is not one this run put there.
          if (pass.taken.contains(*number) || pass.failed.contains(*number)) return;
          if (record.end && *number > record.reached) return;
          plan.numbers[p].push_back(*number);
          return;
        }
      },
      reason);
  for (std::size_t p = 0; p < record.passes.size(); ++p) {
    std::vector<std::int64_t>& numbers = plan.numbers[p];
    // Both lists go downwards because set_intersection() needs them in the order of its
    // comparator, and because undo_renames() takes the numbers as they stand: 2, 5, 3 become 5, 3,
    // 2.
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    std::sort(sources[p].begin(), sources[p].end(), std::greater<>());
    std::vector<std::int64_t> both;  // under the old name and the new
    std::set_intersection(numbers.begin(), numbers.end(), sources[p].begin(), sources[p].end(),
                          std::back_inserter(both), std::greater<>());
    for (const std::int64_t number : both) {
      const command_line line = record.passes[p].plan.command(number);
      // A true result takes the number out of the plan and counts it, with or without `repair`;
      // otherwise it stays planned. With 5, 3, 2 planned and 3 cut short, 5, 2 remain.
      if (folder.drop_second_link(line.target, line.source, !repair)) {
        numbers.erase(std::find(numbers.begin(), numbers.end(), number));
        ++plan.repaired;
      }
    }
  }
  return listed;
}

bool undo_renames(const RunRecord& record, const UndoPlan& plan, CommandRunner& runner) {
  runner.begin_pass(plan.count());
  for (std::size_t p = record.passes.size(); p-- > 0;) {
    for (const std::int64_t number : plan.numbers[p]) {
      // This leaves the inner loop only; the check comes again before the first number of each
      // earlier pass, and end_pass() is still reached.
      if (runner.interrupted()) break;
      const PassRecord& pass = record.passes[p];
      const command_line line =
          respelled(reversed_command(pass.plan.command(number)), pass.spelled, number);
      runner.echo_command(line);
      runner.run_command(line);
    }
  }
  runner.end_pass();
  return !runner.interrupted();
}
