#include "renaming/run_recorder.h"

#include <algorithm>
#include <vector>

void RunRecorder::give_up(const std::string& reason) {
  if (given_up_) return;
  given_up_ = true;
  const std::string name = store_.name();
  err_ << "renumber: cannot keep the record of this run";
  if (!name.empty()) err_ << " in '" << name << "'";
  err_ << ": " << reason << '\n';
  // An old record would describe another run than this folder's last.
  std::string ignored;
  if (!started_) store_.drop(ignored);
}

bool RunRecorder::taken_targets(const PassPlan& plan, NumberSet& taken, std::string& reason) {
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

NumberSet RunRecorder::begin_pass(const PassPlan& plan) {
  NumberSet done;
  if (given_up_ || plan.planned() == 0) return done;
  if (folder_path_.empty()) {
    give_up("the current folder's full path is unknown");
    return done;
  }
  std::string reason;
  NumberSet present;
  if (!taken_targets(plan, present, reason)) {
    give_up("cannot read the folder: " + reason);
    return done;
  }

  const std::size_t index = passes_++;
  following_ = following_ && previous_ && index < previous_->passes.size() &&
               previous_->passes[index].plan.same_answers(plan);
  NumberSet taken;
  NumberSet& made = made_;
  made = NumberSet();
  if (!following_) {
    taken = present;
  } else {
    // A target that the last run made: not taken before it, its rename did
    // not fail, the run got that far, and the old name is gone.
    const PassRecord& old = previous_->passes[index];
    present.each([&](std::int64_t number) {
      const bool may_be_its = !old.taken.contains(number) && !old.failed.contains(number) &&
                              (!previous_->end || number <= previous_->reached);
      const command_line line = plan.command(number);
      if (!may_be_its) {
        taken.add(number);
      } else if (!folder_.has(line.source)) {
        made.add(number);
      } else if (!folder_.drop_second_link(line.target, line.source, false)) {
        taken.add(number);
      }  // else its rename was cut short: now as before it, to be made again
    });
  }
  if (following_) carry_spellings(previous_->passes[index].spelled, made, spelled_);
  if (!made.empty()) reached_ = std::max(reached_, made.largest());
  // Only an unfinished run is finished by this one; after a finished one
  // the renames fail as they would, but the record keeps what it made.
  if (following_ && !previous_->finished()) {
    done = made;
    done_before_ += done.size();
  }

  const std::string lines = pass_lines(plan, taken) + spelled_lines(spelled_);
  const bool written = started_ ? store_.append(lines, reason)
                                : store_.replace(record_start(folder_path_) + lines, reason);
  if (!written) {
    give_up(reason);
    return done;
  }
  started_ = true;
  return done;
}

bool RunRecorder::finishes(const PassPlan& plan) const {
  return !given_up_ && plan.planned() > 0 && following_ && previous_ && !previous_->finished() &&
         passes_ < previous_->passes.size() && previous_->passes[passes_].plan.same_answers(plan);
}

void RunRecorder::failed(std::int64_t number) {
  // A rename of the last run's, tried again, fails: it is the run's still.
  if (!started_ || given_up_ || made_.contains(number)) return;
  std::string reason;
  if (!store_.append(failed_line(number), reason)) give_up(reason);
}

bool RunRecorder::put_back_previous() {
  std::string reason;
  return previous_ ? store_.replace(record_text(*previous_), reason) : store_.drop(reason);
}

void RunRecorder::end(RunEnd end) {
  if (!started_ || given_up_) return;
  // Nothing renamed: the way back is the last run's still. Where it cannot
  // be put back, this run's record stays, with nothing of its own to undo.
  if (!renamed_ && done_before_ == 0 && put_back_previous()) return;
  std::string reason;
  if (!store_.append(end_line(end, reached_), reason)) give_up(reason);
}

void RunRecorder::report_done_before() const {
  if (done_before_ == 0) return;
  err_ << "renumber: " << done_before_ << (done_before_ == 1 ? " rename had" : " renames had")
       << " been done by the interrupted run\n";
}
