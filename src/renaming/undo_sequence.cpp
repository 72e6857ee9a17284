#include "renaming/undo_sequence.h"

#include <algorithm>
#include <functional>

std::int64_t UndoPlan::count() const {
  std::int64_t count = 0;
  for (const auto& pass : numbers) count += static_cast<std::int64_t>(pass.size());
  return count;
}

bool plan_undo(const RunRecord& record, FolderView& folder, UndoPlan& plan, std::string& reason) {
  plan.numbers.assign(record.passes.size(), {});
  const bool listed = folder.list(
      [&](std::string_view name) {
        for (std::size_t p = 0; p < record.passes.size(); ++p) {
          const PassRecord& pass = record.passes[p];
          const auto number = pass.plan.target_number(name);
          if (!number) continue;
          if (pass.taken.contains(*number) || pass.failed.contains(*number)) return;
          if (record.end && *number > record.reached) return;
          plan.numbers[p].push_back(*number);
          return;
        }
      },
      reason);
  for (auto& pass : plan.numbers) std::sort(pass.begin(), pass.end(), std::greater<>());
  return listed;
}

bool undo_renames(const RunRecord& record, const UndoPlan& plan, CommandRunner& runner) {
  runner.begin_pass(plan.count());
  for (std::size_t p = record.passes.size(); p-- > 0;) {
    for (const std::int64_t number : plan.numbers[p]) {
      if (runner.interrupted()) break;
      const command_line line = reversed_command(record.passes[p].plan.command(number));
      runner.echo_command(line);
      runner.run_command(line);
    }
  }
  runner.end_pass();
  return !runner.interrupted();
}
