#include "record/run_history.h"

#include <algorithm>

#include "record/finishing_answers.h"
#include "record/latest_record.h"
#include "record/run_progress.h"
#include "record/undo_plan.h"
#include "renaming/listing_cache.h"

namespace {

// What became of the run's renames: those the undo would take back now, and
// of those the run said it made, how many are under their old names again.
void count(const RunRecord& record, const UndoPlan& plan, RecordedRun& run) {
  run.left = plan.count() + plan.repaired;
  if (!record.end) {
    run.renamed = run.left + plan.missing_count();
    return;
  }
  std::int64_t back = 0;
  for (std::size_t p = 0; p < record.passes.size(); ++p) {
    const PassRecord& pass = record.passes[p];
    const std::int64_t first = pass.plan.first_no();
    const std::int64_t last = std::min(record.reached, pass.plan.end_no() - 1);
    if (last < first) continue;
    const auto planned = [&](std::int64_t number) {
      return plan.numbers[p].contains(number) || plan.missing[p].contains(number) ||
             plan.others[p].contains(number);
    };
    if (pass.sources) {
      // Only the sources that were there, and renames made unforeseen, can
      // be the run's: as many as the folder held, whatever the counts.
      const auto visit = [&](std::int64_t number) {
        if (!said_it_made(record, pass, number)) return;
        ++run.renamed;
        if (!planned(number)) ++back;
      };
      pass.sources->each_in(first, last, visit);
      pass.made.each_in(first, last, [&](std::int64_t number) {
        if (!pass.sources->contains(number)) visit(number);
      });
      continue;
    }
    // An older record does not say what was there: every number that was
    // not taken or failed, counted run by run.
    std::int64_t not_own = 0;
    pass.taken.each_run_within(first, last, [&](std::int64_t low, std::int64_t high) {
      not_own += high - low + 1 - pass.made.count_in(low, high);
    });
    pass.failed.each_in(first, last, [&](std::int64_t number) {
      if (!pass.taken.contains(number) || pass.made.contains(number)) ++not_own;
    });
    const std::int64_t renamed = last - first + 1 - not_own;
    run.renamed += renamed;
    back += std::max<std::int64_t>(0, renamed - plan.numbers[p].count_in(first, last) -
                                          plan.missing[p].count_in(first, last) -
                                          plan.others[p].count_in(first, last));
  }
  run.back = std::max<std::int64_t>(0, back - plan.repaired);
}

const char* end_words(const RunRecord& record) {
  if (!record.end) return "killed";
  switch (*record.end) {
    case RunEnd::finished:
      return "finished";
    case RunEnd::interrupted:
      return "interrupted";
    case RunEnd::input_ended:
      return "input ended";
  }
  return "";
}

}  // namespace

bool read_history(RecordStore& store, Folder& folder, std::string_view path,
                  std::string_view identity, std::string_view identity_problem,
                  std::vector<RecordedRun>& runs, std::string& problem) {
  runs.clear();
  std::vector<RecordStore::Entry> entries;
  std::string reason;
  if (!store.entries(RecordStore::Scope::folder, entries, reason)) {
    problem = "cannot read the records of this folder: " + reason;
    return false;
  }
  bool undo_stops = false;  // the next undo takes a run newer than this one, or none
  ListingCache listing(folder);  // one listing for every run, while the folder stands
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    RecordParser parser;
    std::int64_t modified = 0;
    reason.clear();
    const RecordStore::Found found = store.read_entry(
        *entry, [&parser](std::string_view piece) { parser.feed(piece); }, modified, reason);
    if (found == RecordStore::Found::none) continue;  // removed since the listing
    RecordedRun run;
    run.file = entry->file;
    run.time = modified;
    LatestRecord judged = judge_record(found, parser, reason, entry->file, path, identity,
                                       identity_problem);
    if (!judged.record) {
      run.problem = judged.why;
      undo_stops = true;
      runs.push_back(std::move(run));
      continue;
    }
    run.record = std::move(judged.record);
    if (run.record->began) run.time = run.record->began;
    UndoPlan plan;
    if (!plan_undo(*run.record, listing, false, plan, reason)) {
      problem = "cannot read the current folder: " + reason;
      return false;
    }
    count(*run.record, plan, run);
    // An undo drops a record with nothing to take back, and goes on to the
    // one before, unless an undo marked it: that one's run is taken back,
    // and dropping it is all the next undo does.
    if (!undo_stops && !plan.empty()) {
      run.next_undo = true;
      undo_stops = true;
    } else if (run.record->undo_begun) {
      undo_stops = true;
    }
    runs.push_back(std::move(run));
  }
  return true;
}

std::string history_line(const RecordedRun& run, std::string_view when) {
  std::string line = run.next_undo ? "* " : "  ";
  line += when;
  if (!run.record) return line + "  cannot be used: " + run.problem;
  line += "  renamed " + std::to_string(run.renamed) + "  answers";
  for (const std::int32_t answer : recorded_answers(*run.record))
    line += ' ' + std::to_string(answer);
  line += "  ";
  line += end_words(*run.record);
  if (run.back > 0) line += run.left > 0 ? ", partly taken back" : ", taken back";
  return line;
}

std::optional<std::string> other_folders_record(RecordStore& store, std::string_view path,
                                                std::string_view identity) {
  if (identity.empty()) return std::nullopt;
  std::vector<RecordStore::Entry> entries;
  std::string reason;
  if (!store.entries(RecordStore::Scope::every, entries, reason)) return std::nullopt;
  std::optional<std::string> latest;
  std::int64_t latest_time = 0;
  for (const RecordStore::Entry& entry : entries) {
    RecordParser parser;
    std::int64_t modified = 0;
    if (store.read_entry(entry, [&parser](std::string_view piece) { parser.feed(piece); },
                         modified, reason) != RecordStore::Found::record)
      continue;
    const ParsedRecord parsed = parser.finish();
    if (!parsed.record || parsed.record->folder != path || parsed.record->identity.empty() ||
        parsed.record->identity == identity)
      continue;
    const std::int64_t time = parsed.record->began.value_or(modified);
    // Of one folder's records written in the same second, the highest number.
    const auto later = [&] {
      if (time != latest_time) return time > latest_time;
      if (entry.file.size() != latest->size()) return entry.file.size() > latest->size();
      return entry.file > *latest;
    };
    if (!latest || later()) {
      latest = entry.file;
      latest_time = time;
    }
  }
  return latest;
}
