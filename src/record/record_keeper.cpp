#include "record/record_keeper.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "record/run_progress.h"

void RecordKeeper::forget_lines() {
  lines_ = std::string();  // its room too
  written_ = 0;
  ids_lines_.clear();
  ids_written_ = 0;
}

void RecordKeeper::give_up(const std::string& reason) {
  if (given_up_ || read_only_) return;
  given_up_ = true;
  refusal_ = reason;
  forget_lines();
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

bool RecordKeeper::list_pass(const PassPlan& plan, NumberSet& targets, std::string& reason) {
  spelled_.clear();
  // One listing may serve the run (listing_cache.h). A change it misses
  // errs on the safe side: a target made since is tried and its no-replace
  // rename refused (a failure recorded), a target gone since or a source
  // come since is renamed and recorded as made, a source gone since fails.
  view_ = folder_.view(room_, reason);
  if (view_ == nullptr) return false;
  view_->each_spelling([&](std::string_view name) { note_spelling(plan, name, spelled_); });
  keep_where_case_blind(folder_, spelled_);
  targets = view_->targets(plan);
  note_sources(plan);
  return true;
}

void RecordKeeper::note_sources(const PassPlan& plan) {
  pass_.sources = view_->sources(plan);
  pass_.ids.clear();
  // Ids kept only where every source has one that the record can hold: a
  // source spelt in another case has none.
  bool with_ids = spelled_.empty();
  if (with_ids)
    view_->each_source(plan, [&](std::int64_t, FileId id) {
      with_ids = with_ids && id != 0 && id <= static_cast<FileId>(INT64_MAX);
    });
  if (with_ids)
    view_->each_source(plan, [&](std::int64_t number, FileId id) { pass_.ids.append(number, id); });
  // A source spelt in another case is there too, where the system finds it so.
  for (const auto& [number, name] : spelled_) pass_.sources->add(number);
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
  NumberSet targets;
  if (!list_pass(plan, targets, reason)) {
    give_up("cannot read the current folder: " + reason);
    return done;
  }
  const auto source_there = [&](std::int64_t number) { return pass_.sources->contains(number); };

  NumberSet& taken = pass_.taken;
  targets.each([&](std::int64_t number) {
    if (!following_) {
      taken.add(number);
      return;
    }
    const PassRecord& old = previous_->passes[index];
    const command_line line = plan.command(number);
    NamesNow now;
    now.target = true;
    now.target_id = view_->target_id(plan, number);
    now.source = source_there(number);
    // Counted as done by the unfinished run itself: done while its old name is gone.
    if (old.done.contains(number)) {
      taken.add(number);
      if (!now.source) done.add(number);
      return;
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
  });
  pass_.done = done;
  pass_.spelled = spelled_;
  done_before_ += done.size();
  if (!read_only_ && !given_up_) {
    // A record not begun yet is begun with the lines in hand: its first
    // lines go before them.
    if (!started_ && written_ == 0 && lines_.empty())
      lines_ = record_start(folder_path_, identity_, began_);
    append_pass_lines(pass_, lines_, false);
    // Its ids line, a word for every source, is composed as it is written.
    if (!pass_.ids.empty() && pass_.sources)
      ids_lines_.push_back(IdsLine{lines_.size(), *pass_.sources, pass_.ids});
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
  if (write_lines(true, reason)) {
    note_written();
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

bool RecordKeeper::write_lines(bool durable, std::string& reason) {
  // Gathered into writes of up to kIdsPiece bytes, each made once the next
  // piece would not fit: a pass's lines share a write with its ids line
  // only where that line is short (a long one comes in pieces of its own
  // size), and only the last write waits for the disk.
  std::string held;
  bool ok = true;
  const auto flush = [&](bool last) {
    if (!ok || held.empty()) return;
    if (!started_) {
      ok = store_.begin(held, reason);
      started_ = ok;
    } else {
      ok = store_.append(held, durable && last, reason);
    }
    held.clear();
  };
  const auto put = [&](std::string_view piece) {
    if (!held.empty() && held.size() + piece.size() > kIdsPiece) flush(false);
    held += piece;
  };
  std::size_t at = written_;
  for (std::size_t k = ids_written_; k < ids_lines_.size(); ++k) {
    const IdsLine& line = ids_lines_[k];
    put(std::string_view(lines_).substr(at, line.at - at));
    at = line.at;
    each_ids_piece(line.sources, line.ids, kIdsPiece, put);
  }
  put(std::string_view(lines_).substr(at));
  flush(true);
  return ok;
}

void RecordKeeper::note_written() {
  // Once the run has renamed, its record is never begun anew: what is on
  // disk need not be kept.
  if (renamed_) {
    forget_lines();
  } else {
    written_ = lines_.size();
    ids_written_ = ids_lines_.size();
  }
}

void RecordKeeper::renamed_one(std::int64_t number) {
  // A run that renames nothing leaves the history as it was.
  if (!renamed_ && started_ && !given_up_ && !read_only_) store_.trim();
  if (!renamed_) {
    lines_.erase(0, written_);
    lines_.shrink_to_fit();
    ids_lines_.erase(ids_lines_.begin(), ids_lines_.begin() + static_cast<std::ptrdiff_t>(ids_written_));
    for (IdsLine& line : ids_lines_) line.at -= written_;
    written_ = 0;
    ids_written_ = 0;
  }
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
  // On disk at once: an undo without the line would look for the file.
  std::string reason;
  if (!store_.append(line, true, reason)) return give_up(reason);
  if (!renamed_) {
    lines_ += line;
    written_ = lines_.size();
  }
}

void RecordKeeper::end_pass() {
  // Nothing renamed yet: no record while the next questions wait, so that
  // a run ended there leaves the last run's the latest.
  std::string reason;
  if (started_ && !renamed_ && !given_up_ && !read_only_ && store_.drop(reason)) {
    started_ = false;
    written_ = 0;  // all of it goes into the record begun anew
    ids_written_ = 0;
  }
  folder_.own_renames_made();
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
  lines_ += end_line(end, reached_);
  if (!write_lines(false, reason)) give_up(reason);
  forget_lines();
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
