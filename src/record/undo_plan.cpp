#include "record/undo_plan.h"

#include <algorithm>
#include <functional>

#include "record/run_progress.h"

namespace {

using Entry = std::pair<std::int64_t, FileId>;  // a number and its file's id

bool listed(const std::vector<std::int64_t>& ascending, std::int64_t number) {
  return std::binary_search(ascending.begin(), ascending.end(), number);
}

// Adds `number` to ascending runs, which it follows.
void extend(std::vector<UndoPlan::Run>& runs, std::int64_t number) {
  if (!runs.empty() && runs.back().second + 1 == number)
    runs.back().second = number;
  else
    runs.emplace_back(number, number);
}

// What the names of a pass's renames are in the folder now.
struct PassNow {
  std::vector<std::int64_t> sources;  // old names there, ascending
  std::vector<Entry> targets;         // new names there, ascending
};

class Planner {
 public:
  Planner(const RunRecord& record, Folder& folder) : record_(record), folder_(folder) {}

  bool list(std::string& reason) {
    now_.assign(record_.passes.size(), {});
    const bool read = folder_.list(
        [&](std::string_view name, FileId id) {
          for (std::size_t p = 0; p < record_.passes.size(); ++p) {
            const PassPlan& plan = record_.passes[p].plan;
            if (const auto number = plan.source_number(name)) now_[p].sources.push_back(*number);
            if (const auto number = plan.target_number(name)) now_[p].targets.emplace_back(*number, id);
          }
        },
        reason);
    for (PassNow& pass : now_) {
      std::sort(pass.sources.begin(), pass.sources.end());
      std::sort(pass.targets.begin(), pass.targets.end());
    }
    return read;
  }

  // The outcome of the rename of the pass `p` whose new name is `target`.
  Outcome outcome(std::size_t p, const Entry& target, std::int64_t reach) {
    const PassRecord& pass = record_.passes[p];
    NamesNow names;
    names.target = true;
    names.target_id = target.second;
    names.source = listed(now_[p].sources, target.first);
    if (names.source && own_rename(pass, target.first)) {
      const command_line line = pass.plan.command(target.first);
      names.one_file = folder_.drop_second_link(line.target, line.source, true);
    }
    return outcome_of(record_, pass, target.first, names, reach);
  }

  // The highest number made or split, for a run that did not say how far it got.
  std::int64_t reach() {
    std::int64_t reach = 0;
    if (record_.end) return reach;
    for (std::size_t p = 0; p < record_.passes.size(); ++p)
      for (const Entry& target : now_[p].targets) {
        const Outcome found = outcome(p, target, 0);
        if (found == Outcome::made || found == Outcome::split) reach = std::max(reach, target.first);
      }
    return reach;
  }

  void plan(bool repair, std::int64_t reach, UndoPlan& plan) {
    for (std::size_t p = 0; p < record_.passes.size(); ++p) {
      const PassRecord& pass = record_.passes[p];
      for (const Entry& target : now_[p].targets) {
        switch (outcome(p, target, reach)) {
          case Outcome::made:
            plan.numbers[p].push_back(target.first);
            if (listed(now_[p].sources, target.first)) plan.blocked[p].push_back(target.first);
            break;
          case Outcome::split: {
            const command_line line = pass.plan.command(target.first);
            folder_.drop_second_link(line.target, line.source, !repair);
            ++plan.repaired;
            break;
          }
          case Outcome::other_file:
            plan.others[p].push_back(target.first);
            break;
          default:
            break;
        }
      }
      std::sort(plan.numbers[p].begin(), plan.numbers[p].end(), std::greater<>());
      missing(p, reach, plan.missing[p]);
    }
  }

 private:
  // The run's renames under neither name now, up to where it got.
  void missing(std::size_t p, std::int64_t reach, std::vector<UndoPlan::Run>& runs) {
    const PassRecord& pass = record_.passes[p];
    const std::int64_t last =
        std::min(record_.end ? record_.reached : reach - 1, pass.plan.end_no() - 1);
    if (last < pass.plan.first_no()) return;
    const PassNow& now = now_[p];
    const auto gone = [&](std::int64_t number) {
      if (number > last || listed(now.sources, number)) return false;
      const auto target = std::lower_bound(now.targets.begin(), now.targets.end(),
                                           Entry{number, 0});
      if (target != now.targets.end() && target->first == number)
        return replaced(pass, *target);
      return outcome_of(record_, pass, number, NamesNow{}, reach) == Outcome::gone;
    };
    if (pass.sources) {
      // Only what was there can be gone: as many as the folder held.
      std::vector<std::int64_t> candidates;
      pass.sources->each([&](std::int64_t number) { candidates.push_back(number); });
      pass.made.each([&](std::int64_t number) { candidates.push_back(number); });
      std::sort(candidates.begin(), candidates.end());
      candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
      for (const std::int64_t number : candidates)
        if (gone(number)) extend(runs, number);
      return;
    }
    // An older record does not say what was there: the numbers between
    // the names found, taken and failed are gone.
    std::vector<std::int64_t> excluded = now.sources;
    for (const Entry& target : now.targets) excluded.push_back(target.first);
    pass.taken.each([&](std::int64_t number) {
      if (!pass.made.contains(number)) excluded.push_back(number);
    });
    pass.failed.each([&](std::int64_t number) { excluded.push_back(number); });
    std::sort(excluded.begin(), excluded.end());
    excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
    std::int64_t next = pass.plan.first_no();
    const auto add_run = [&](std::int64_t first, std::int64_t end) {
      if (first < end) runs.emplace_back(first, end - 1);
    };
    for (const std::int64_t number : excluded) {
      if (number > last) break;
      if (number >= next) add_run(next, number);
      next = std::max(next, number + 1);
    }
    add_run(next, last + 1);
  }

  // Whether the new name of a rename the run made holds another file than
  // the one it renamed, where ids tell: with its old name gone too, that
  // file is under neither name (another was moved or written over it).
  static bool replaced(const PassRecord& pass, const Entry& target) {
    const FileId was = pass.id_of(target.first);
    return own_rename(pass, target.first) && was != 0 && target.second != 0 &&
           target.second != was;
  }

  const RunRecord& record_;
  Folder& folder_;
  std::vector<PassNow> now_;
};

std::int64_t total(const std::vector<std::vector<std::int64_t>>& per_pass) {
  std::int64_t count = 0;
  for (const auto& pass : per_pass) count += static_cast<std::int64_t>(pass.size());
  return count;
}

}  // namespace

std::int64_t UndoPlan::count() const { return total(numbers); }

std::int64_t UndoPlan::others_count() const { return total(others); }

std::int64_t UndoPlan::blocked_count() const { return total(blocked); }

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
  plan.others.assign(passes, {});
  plan.blocked.assign(passes, {});
  plan.repaired = 0;
  Planner planner(record, folder);
  if (!planner.list(reason)) return false;
  planner.plan(repair, planner.reach(), plan);
  return true;
}
