#include "record/record_keeper.h"

#include <algorithm>
#include <vector>

void RecordKeeper::give_up(const std::string& reason) {
  if (given_up_ || read_only_) return;
  given_up_ = true;
  refusal_ = reason;
  pending_.clear();
  // Begun, the record would stand for more than the run had made when it
  // stopped; not begun, the one below for this run's.
  if (started_ || previous_ || over_a_record_) refused_ = true;
  if (refused_ && !started_) return;  // said by report_refusal()
  say_cannot_keep();
  err_ << '\n';
}

void RecordKeeper::say_cannot_keep() const {
  // Refused before it tried to begin its record, the run has no record's name.
  const std::string name = tried_ || !refused_ ? store_.name() : std::string();
  err_ << "renumber: cannot keep the record of this run";
  if (!name.empty()) err_ << " in '" << name << "'";
  err_ << ": " << refusal_;
}

bool RecordKeeper::taken_targets(const PassPlan& plan, NumberSet& taken, std::string& reason) {
  std::vector<std::int64_t> numbers;
  spelled_.clear();
  if (!folder_.list(
          [&](std::string_view name) {
            if (const auto number = plan.target_number(name)) numbers.push_back(*number);
            note_spelling(plan, name, spelled_);
          },
          reason))
    return false;
  // Sorted first, so that the set is built by appending.
  std::sort(numbers.begin(), numbers.end());
  for (const std::int64_t number : numbers) taken.add(number);
  keep_where_case_blind(folder_, spelled_);
  return true;
}

NumberSet RecordKeeper::begin_pass(const PassPlan& plan) {
  NumberSet done;
  taken_ = NumberSet();
  if (plan.planned() == 0) return done;
  const std::size_t index = passes_++;
  following_ = repeats_unfinished(index, plan);
  if (read_only_ && !following_) return done;  // a dry run needs no list of taken targets
  // A record begun that can take no more would stand for the whole run.
  if (started_ && given_up_ && !read_only_) {
    refused_ = true;
    return done;
  }
  if (!unusable_.empty()) {
    give_up(unusable_);
    return done;
  }
  if (folder_path_.empty()) {
    give_up("the current folder's full path is unknown");
    return done;
  }
  std::string reason;
  NumberSet present;
  if (!taken_targets(plan, present, reason)) {
    give_up("cannot read the current folder: " + reason);
    return done;
  }

  NumberSet& taken = taken_;
  if (!following_) {
    taken = present;
  } else {
    // A target that the unfinished run made or counted as done: its rename
    // did not fail, the run got that far, and the old name is gone.
    const PassRecord& old = previous_->passes[index];
    present.each([&](std::int64_t number) {
      const bool may_be_its =
          old.done.contains(number) ||
          (old.own(number) && (!previous_->end || number <= previous_->reached));
      const command_line line = plan.command(number);
      if (!may_be_its) {
        taken.add(number);
      } else if (!folder_.has(line.source)) {
        taken.add(number);
        done.add(number);
      } else if (read_only_ || !folder_.drop_second_link(line.target, line.source, false)) {
        taken.add(number);
      }  // else its rename was cut short: now as before it, to be made again
    });
  }
  done_before_ += done.size();
  if (!read_only_ && !given_up_) {
    const std::string lines = pass_lines(plan, taken, done, spelled_);
    pending_ += lines;
    if (!renamed_) kept_ += lines;
  }
  return done;
}

bool RecordKeeper::repeats_unfinished(std::size_t index, const PassPlan& plan) const {
  return following_ && previous_ && !previous_->finished() && index < previous_->passes.size() &&
         previous_->passes[index].plan.same_answers(plan);
}

bool RecordKeeper::finishes(const PassPlan& plan) const {
  return plan.planned() > 0 && repeats_unfinished(passes_, plan);
}

bool RecordKeeper::write_pending() {
  if (refused_) return false;
  if (read_only_ || given_up_) return true;
  std::string reason;
  if (!started_) older_ = store_.name();  // the latest, before this run's is begun
  tried_ = true;
  // Begun anew after a pass that renamed nothing, it holds that pass too.
  const bool written = started_ ? store_.append(pending_, true, reason)
                                : store_.begin(record_start(folder_path_, identity_) + kept_,
                                               reason);
  if (written) {
    started_ = true;
    pending_.clear();
    return true;
  }
  // Begun already, the record would have --undo take its first passes for
  // the whole run: the later sets are not renamed.
  if (started_ || previous_ || over_a_record_) {
    refused_ = true;
    refusal_ = reason;
    return false;
  }
  give_up(reason);
  return true;
}

void RecordKeeper::renamed_one(std::int64_t number) {
  // A run that renames nothing leaves the history as it was.
  if (!renamed_ && started_ && !given_up_ && !read_only_) store_.trim();
  if (!renamed_) kept_ = std::string();
  renamed_ = true;
  // The listing was stale (coarse or cached times): the run made it all the
  // same. Rare, so on disk at once: an undo without the line would leave it.
  if (started_ && !given_up_ && !read_only_ && taken_.contains(number)) {
    std::string reason;
    if (!store_.append(made_line(number), true, reason)) give_up(reason);
  }
}

void RecordKeeper::failed(std::int64_t number) {
  if (!started_ || given_up_ || read_only_) return;
  const std::string line = failed_line(number);
  if (!renamed_) kept_ += line;
  std::string reason;
  if (!store_.append(line, false, reason)) give_up(reason);
}

void RecordKeeper::end_pass() {
  // Nothing renamed yet: no record while the next questions wait, so that
  // a run ended there leaves the last run's the latest.
  std::string reason;
  if (started_ && !renamed_ && !given_up_ && !read_only_ && store_.drop(reason)) started_ = false;
}

void RecordKeeper::end(RunEnd end) {
  if (!started_ || given_up_ || read_only_) return;
  // Nothing of its own renamed: the latest record is the last run's again.
  // Where it cannot be dropped, this run's stays, with nothing to undo.
  std::string reason;
  if (!renamed_ && store_.drop(reason)) return;
  if (!store_.append(pending_ + end_line(end, reached_), false, reason)) give_up(reason);
  pending_.clear();
}

void RecordKeeper::report_refusal() const {
  say_cannot_keep();
  if (started_) {
    err_ << "; the rest was not renamed, since --undo would take back only "
         << "the sets that the record holds\n";
    return;
  }
  if (!tried_) {
    err_ << "; nothing was renamed, since --undo would take an older record of this folder "
         << "for this run's\n";
    return;
  }
  err_ << "; nothing was renamed, since --undo would take the older record '"
       << older_ << "' for this run's: make the state folder writable, or take the older runs "
       << "back with --undo, or remove '" << older_ << "'\n";
}

void RecordKeeper::report_done_before() const {
  if (done_before_ == 0) return;
  err_ << "renumber: " << done_before_ << (done_before_ == 1 ? " rename had" : " renames had")
       << " been done by the interrupted run\n";
}
