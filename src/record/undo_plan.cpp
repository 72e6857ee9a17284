#include "record/undo_plan.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// Per pass, the runs of numbers in [first, last] that are in none of the
// ascending, distinct `excluded`.
std::vector<UndoPlan::Run> gaps(std::int64_t first, std::int64_t last,
                                const std::vector<std::int64_t>& excluded) {
  std::vector<UndoPlan::Run> runs;
  std::int64_t next = first;
  for (const std::int64_t number : excluded) {
    if (number > last) break;
    if (number > next) runs.emplace_back(next, number - 1);
    next = std::max(next, number + 1);
  }
  if (next <= last) runs.emplace_back(next, last);
  return runs;
}

}  // namespace

std::int64_t UndoPlan::count() const {
  std::int64_t count = 0;
  for (const auto& pass : numbers) count += static_cast<std::int64_t>(pass.size());
  return count;
}

std::int64_t UndoPlan::missing_count() const {
  std::int64_t count = 0;
  for (const auto& pass : missing)
    for (const Run& run : pass) count += run.second - run.first + 1;
  return count;
}

bool plan_undo(const RunRecord& record, Folder& folder, bool repair, UndoPlan& plan,
               std::string& reason) {
  const std::size_t passes = record.passes.size();
  plan.numbers.assign(passes, {});
  plan.missing.assign(passes, {});
  plan.repaired = 0;
  std::vector<std::vector<std::int64_t>> sources(passes);  // old names still there
  std::vector<std::vector<std::int64_t>> targets(passes);  // new names there, of any number
  const bool listed = folder.list(
      [&](std::string_view name) {
        for (std::size_t p = 0; p < passes; ++p) {
          const PassRecord& pass = record.passes[p];
          if (const auto number = pass.plan.source_number(name)) sources[p].push_back(*number);
          const auto number = pass.plan.target_number(name);
          if (!number) continue;
          targets[p].push_back(*number);
          if (!pass.own(*number)) return;
          if (record.end && *number > record.reached) return;
          plan.numbers[p].push_back(*number);
          return;
        }
      },
      reason);
  if (!listed) return false;

  std::int64_t reached = record.end ? record.reached : 0;
  if (!record.end)
    for (const auto& numbers : plan.numbers)
      for (const std::int64_t number : numbers) reached = std::max(reached, number);

  for (std::size_t p = 0; p < passes; ++p) {
    const PassRecord& pass = record.passes[p];
    std::vector<std::int64_t>& numbers = plan.numbers[p];
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    std::sort(sources[p].begin(), sources[p].end(), std::greater<>());
    std::vector<std::int64_t> both;  // under the old name and the new
    std::set_intersection(numbers.begin(), numbers.end(), sources[p].begin(), sources[p].end(),
                          std::back_inserter(both), std::greater<>());
    for (const std::int64_t number : both) {
      const command_line line = pass.plan.command(number);
      if (folder.drop_second_link(line.target, line.source, !repair)) {
        numbers.erase(std::find(numbers.begin(), numbers.end(), number));
        ++plan.repaired;
      }
    }

    // The run's own renames up to where it got, under neither name now.
    const std::int64_t last = std::min(reached, pass.plan.end_no() - 1);
    if (last < pass.plan.first_no()) continue;
    std::vector<std::int64_t> excluded = targets[p];
    excluded.insert(excluded.end(), sources[p].begin(), sources[p].end());
    pass.taken.each([&](std::int64_t number) {
      if (!pass.made.contains(number)) excluded.push_back(number);
    });
    pass.failed.each([&](std::int64_t number) { excluded.push_back(number); });
    std::sort(excluded.begin(), excluded.end());
    excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
    plan.missing[p] = gaps(pass.plan.first_no(), last, excluded);
  }
  return true;
}
