#include "record/record_keeper.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "record/run_progress.h"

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

bool RecordKeeper::list_pass(const PassPlan& plan, std::vector<Entry>& targets,
                             std::vector<Entry>& sources, std::string& reason) {
  spelled_.clear();
  if (!folder_.list(
          [&](std::string_view name, FileId id) {
            if (const auto number = plan.target_number(name)) targets.emplace_back(*number, id);
            if (const auto number = plan.source_number(name)) sources.emplace_back(*number, id);
            note_spelling(plan, name, spelled_);
          },
          reason))
    return false;
  keep_where_case_blind(folder_, spelled_);
  // A source spelt in another case is there too, where the system finds it so.
  for (const auto& [number, name] : spelled_) sources.emplace_back(number, 0);
  std::sort(targets.begin(), targets.end());
  std::sort(sources.begin(), sources.end());
  return true;
}

void RecordKeeper::note_sources(const std::vector<Entry>& sources) {
  pass_.sources = NumberSet();
  pass_.ids.clear();
  // Ids kept only where every source has one that the record can hold.
  bool with_ids = true;
  for (const auto& [number, id] : sources)
    with_ids = with_ids && id != 0 && id <= static_cast<FileId>(INT64_MAX);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // Sorted: a number listed twice (one spelt in another case) ends a run.
    if (i > 0 && sources[i].first == sources[i - 1].first) continue;
    pass_.sources->add(sources[i].first);
    if (with_ids) pass_.ids.push_back(sources[i]);
  }
}

NumberSet RecordKeeper::begin_pass(const PassPlan& plan) {
  NumberSet done;
  pass_ = PassRecord{plan, {}, {}, {}, {}, std::nullopt, {}, {}};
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
  std::vector<Entry> targets;
  std::vector<Entry> sources;
  if (!list_pass(plan, targets, sources, reason)) {
    give_up("cannot read the current folder: " + reason);
    return done;
  }
  const auto source_there = [&](std::int64_t number) {
    const auto at = std::lower_bound(sources.begin(), sources.end(), Entry{number, 0});
    return at != sources.end() && at->first == number;
  };

  NumberSet& taken = pass_.taken;
  for (const auto& [number, id] : targets) {
    if (!following_) {
      taken.add(number);
      continue;
    }
    const PassRecord& old = previous_->passes[index];
    const command_line line = plan.command(number);
    NamesNow now;
    now.target = true;
    now.target_id = id;
    now.source = source_there(number);
    // Counted as done by the unfinished run itself: done while its old name is gone.
    if (old.done.contains(number)) {
      taken.add(number);
      if (!now.source) done.add(number);
      continue;
    }
    if (now.source && own_rename(old, number))
      now.one_file = folder_.drop_second_link(line.target, line.source, true);
    const Outcome found = outcome_of(*previous_, old, number, now, 0);
    if (found == Outcome::made && !now.source) {
      taken.add(number);
      done.add(number);
    } else if (found != Outcome::split || read_only_ ||
               !folder_.drop_second_link(line.target, line.source, false)) {
      taken.add(number);
    }  // else its rename was cut short: now as before it, to be made again
  }
  note_sources(sources);
  pass_.done = done;
  pass_.spelled = spelled_;
  done_before_ += done.size();
  if (!read_only_ && !given_up_) {
    const std::string lines = pass_lines(pass_);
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
                                : store_.begin(record_start(folder_path_, identity_, began_) + kept_,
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
  if (started_ && !given_up_ && !read_only_ && unforeseen(number)) {
    std::string reason;
    if (!store_.append(made_line(number), true, reason)) give_up(reason);
  }
}

void RecordKeeper::failed(std::int64_t number) {
  // A source that was not there is no rename of the run's: its record says
  // so already.
  if (!started_ || given_up_ || read_only_ || !source_listed(number)) return;
  const std::string line = failed_line(number);
  if (!renamed_) kept_ += line;
  // On disk at once: an undo without the line would look for the file.
  std::string reason;
  if (!store_.append(line, true, reason)) give_up(reason);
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
  // The end line must not reach the disk before the renames it counts: a
  // record cut off without it still tells by the names what was renamed.
  if (renamed_ && !folder_.sync(reason)) {
    err_ << "renumber: cannot flush the folder '" << folder_path_ << "': " << reason << '\n';
    return;
  }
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
