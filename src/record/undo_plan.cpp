#include "record/undo_plan.h"

#include <algorithm>

#include "record/run_progress.h"
#include "renaming/folder_view.h"

namespace {

// What the names of a pass's renames are in the folder now.
struct PassNow {
  NumberSet sources;  // old names there
  NumberSet targets;  // new names there
};

class Planner {
 public:
  Planner(const RunRecord& record, Folder& folder) : record_(record), folder_(folder) {}

  bool list(std::string& reason) {
    view_ = folder_.view(room_, reason);
    if (view_ == nullptr) return false;
    now_.clear();
    for (const PassRecord& pass : record_.passes)
      now_.push_back(PassNow{view_->sources(pass.plan), view_->targets(pass.plan)});
    return true;
  }

  // The outcome of the rename of the pass `p` whose new name `number` is there.
  Outcome outcome(std::size_t p, std::int64_t number, std::int64_t reach) {
    const PassRecord& pass = record_.passes[p];
    NamesNow names;
    names.target = true;
    names.target_id = view_->target_id(pass.plan, number);
    names.source = now_[p].sources.contains(number);
    if (names.source && own_rename(pass, number)) {
      const command_line line = pass.plan.command(number);
      names.one_file = folder_.drop_second_link(line.target, line.source, true);
    }
    return outcome_of(record_, pass, number, names, reach);
  }

  // The highest number made or split, for a run that did not say how far it got.
  std::int64_t reach() {
    std::int64_t reach = 0;
    if (record_.end) return reach;
    for (std::size_t p = 0; p < record_.passes.size(); ++p)
      now_[p].targets.each([&](std::int64_t number) {
        const Outcome found = outcome(p, number, 0);
        if (found == Outcome::made || found == Outcome::split) reach = std::max(reach, number);
      });
    return reach;
  }

  void plan(bool repair, std::int64_t reach, UndoPlan& plan) {
    for (std::size_t p = 0; p < record_.passes.size(); ++p) {
      const PassRecord& pass = record_.passes[p];
      now_[p].targets.each([&](std::int64_t number) {
        switch (outcome(p, number, reach)) {
          case Outcome::made:
            plan.numbers[p].add(number);
            if (now_[p].sources.contains(number)) plan.blocked[p].add(number);
            break;
          case Outcome::split: {
            const command_line line = pass.plan.command(number);
            folder_.drop_second_link(line.target, line.source, !repair);
            ++plan.repaired;
            break;
          }
          case Outcome::other_file:
            plan.others[p].add(number);
            break;
          default:
            break;
        }
      });
      missing(p, reach, plan.missing[p]);
    }
  }

 private:
  // The run's renames under neither name now, up to where it got.
  void missing(std::size_t p, std::int64_t reach, NumberSet& gone_ones) {
    const PassRecord& pass = record_.passes[p];
    const std::int64_t last =
        std::min(record_.end ? record_.reached : reach - 1, pass.plan.end_no() - 1);
    if (last < pass.plan.first_no()) return;
    const PassNow& now = now_[p];
    const auto gone = [&](std::int64_t number) {
      if (number > last || now.sources.contains(number)) return false;
      if (now.targets.contains(number)) return replaced(pass, number);
      return outcome_of(record_, pass, number, NamesNow{}, reach) == Outcome::gone;
    };
    if (pass.sources) {
      // Only what was there can be gone: as many as the folder held.
      NumberSet candidates = *pass.sources;
      pass.made.each([&](std::int64_t number) { candidates.add(number); });
      candidates.each_run_within(pass.plan.first_no(), last,
                                 [&](std::int64_t first, std::int64_t end) {
                                   for (std::int64_t number = first; number <= end; ++number)
                                     if (gone(number)) gone_ones.add(number);
                                 });
      return;
    }
    // An older record does not say what was there: the numbers between
    // the names found, taken and failed are gone.
    NumberSet excluded = now.sources;
    std::vector<std::int64_t> more;
    const auto gather = [&](std::int64_t number) {
      more.push_back(number);
      if (more.size() >= 4096) flush(excluded, more);
    };
    now.targets.each(gather);
    pass.taken.each([&](std::int64_t number) {
      if (!pass.made.contains(number)) gather(number);
    });
    pass.failed.each(gather);
    flush(excluded, more);
    std::int64_t next = pass.plan.first_no();
    excluded.each_run_within(next, last, [&](std::int64_t first, std::int64_t end) {
      if (next < first) gone_ones.append_run(next, first - 1);
      next = end + 1;
    });
    if (next <= last) gone_ones.append_run(next, last);
  }

  static void flush(NumberSet& set, std::vector<std::int64_t>& numbers) {
    std::sort(numbers.begin(), numbers.end());
    set.merge(numbers);
    numbers.clear();
  }

  // Whether the new name of a rename the run made holds another file than
  // the one it renamed, where ids tell: with its old name gone too, that
  // file is under neither name (another was moved or written over it).
  bool replaced(const PassRecord& pass, std::int64_t number) const {
    const FileId was = pass.id_of(number);
    const FileId now = view_->target_id(pass.plan, number);
    return own_rename(pass, number) && was != 0 && now != 0 && now != was;
  }

  const RunRecord& record_;
  Folder& folder_;
  FolderView room_{false};  // its names written another way not needed
  const FolderView* view_ = nullptr;
  std::vector<PassNow> now_;
};

std::int64_t total(const std::vector<NumberSet>& per_pass) {
  std::int64_t count = 0;
  for (const NumberSet& pass : per_pass) count += pass.size();
  return count;
}

}  // namespace

std::int64_t UndoPlan::count() const { return total(numbers); }

std::int64_t UndoPlan::others_count() const { return total(others); }

std::int64_t UndoPlan::blocked_count() const { return total(blocked); }

std::int64_t UndoPlan::missing_count() const { return total(missing); }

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
