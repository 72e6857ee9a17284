#include "renaming/found_counts.h"

#include <algorithm>
#include <tuple>

std::string misfit_text(const Misfit& misfit) {
  switch (misfit.why) {
    case Misfit::Why::zero:
      return misfit.name + " is numbered 0, but the numbers start at 1";
    case Misfit::Why::past_range:
      return misfit.name + " is numbered past 2147483647";
    case Misfit::Why::width:
      return misfit.name + " is written in another width than " + misfit.other;
    case Misfit::Why::gap:
      return misfit.name + " does not run on from the others: " + misfit.other + " is not there";
    case Misfit::Why::letter_case:
      return misfit.name + " differs from " + misfit.other + " only in case";
  }
  return misfit.name;
}

namespace {

void sort_in_series_order(std::vector<Misfit>& misfits) {
  std::sort(misfits.begin(), misfits.end(), [](const Misfit& a, const Misfit& b) {
    const bool a_subtask = !a.place.flat;
    const bool b_subtask = !b.place.flat;
    return std::tie(a_subtask, a.place.subtask_no, a.place.file_no, a.name) <
           std::tie(b_subtask, b.place.subtask_no, b.place.file_no, b.name);
  });
}

}  // namespace

void CountFinder::add(std::string_view name) {
  const auto place = parse_data_name(name, true);
  if (!place) return;
  const auto misfit_now = [&](Misfit::Why why, std::string other) {
    misfits_.push_back(Misfit{std::string(name), why, std::move(other), *place});
  };
  if (place->file_no == 0 || (!place->flat && place->subtask_no == 0))
    return misfit_now(Misfit::Why::zero, "");
  if (place->file_no >= DataName::kPastRange || place->subtask_no >= DataName::kPastRange)
    return misfit_now(Misfit::Why::past_range, "");
  if (!place->own_width) return misfit_now(Misfit::Why::width, own_name(*place));
  // Written as the tool writes it, the name is its own unless its case differs.
  const std::string own = own_name(*place);
  if (name != own) return misfit_now(Misfit::Why::letter_case, own);
  pending_.push_back(data_place(place->subtask_no, place->file_no));
  // Merged a few thousand at a time: a listing in no order costs a sort of
  // these and a walk over the runs.
  if (pending_.size() >= 4096) {
    std::sort(pending_.begin(), pending_.end());
    places_.merge(pending_);
    pending_.clear();
  }
}

NumberSet CountFinder::places() const {
  NumberSet places = places_;
  std::vector<std::int64_t> pending = pending_;
  std::sort(pending.begin(), pending.end());
  places.merge(pending);
  return places;
}

Misfit CountFinder::misfit(std::int64_t key, Misfit::Why why, std::string other) {
  const std::int64_t subtask_no = key / DataName::kPastRange;
  const DataName place{subtask_no == 0, subtask_no, key % DataName::kPastRange, true};
  return Misfit{own_name(place), why, std::move(other), place};
}

FoundCounts CountFinder::counts() const {
  const NumberSet places = this->places();
  // A name in another width or case stands where its own name would: the
  // files after it are outside the runs for its sake, which its own line
  // says, so each is named only where a place is missing that no such
  // name holds.
  NumberSet held = places;
  std::vector<std::int64_t> stand_ins;
  for (const Misfit& misfit : misfits_)
    if (misfit.why == Misfit::Why::width || misfit.why == Misfit::Why::letter_case)
      stand_ins.push_back(data_place(misfit.place.flat ? 0 : misfit.place.subtask_no,
                              misfit.place.file_no));
  std::sort(stand_ins.begin(), stand_ins.end());
  held.merge(stand_ins);

  // The files of set `group` (0 the flat set, then each subtask) in `set`
  // that run on from 01 without a gap.
  const auto run_of = [](const NumberSet& set, std::int64_t group) {
    std::int64_t run = 0;
    set.each_run_within(data_place(group, 1), data_place(group, DataName::kPastRange - 1),
                        [&](std::int64_t first, std::int64_t last) {
                          if (first == data_place(group, 1)) run = last - first + 1;
                        });
    return run;
  };

  FoundCounts found;
  found.num_of_data = static_cast<std::int32_t>(run_of(places, 0));
  std::int64_t missing_subtask = 1;  // the first without _01
  for (std::int64_t run; (run = run_of(places, missing_subtask)) > 0; ++missing_subtask)
    found.data_no.push_back(static_cast<std::int32_t>(run));
  found.misfits = misfits_;

  // Where the runs take in every entry, none is outside them.
  std::int64_t in_runs = found.num_of_data;
  for (const std::int32_t count : found.data_no) in_runs += count;
  if (in_runs == places.size()) {
    sort_in_series_order(found.misfits);
    return found;
  }

  std::int64_t unheld_subtask = 1;  // the first whose _01 not even a stand-in holds
  while (run_of(held, unheld_subtask) > 0) ++unheld_subtask;
  // Runs never span two sets: no set holds a file 0.
  places.each_run([&](std::int64_t first, std::int64_t last) {
    const std::int64_t group = first / DataName::kPastRange;
    const std::int64_t run =
        group >= missing_subtask ? 0
        : group == 0             ? found.num_of_data
                                 : found.data_no[static_cast<std::size_t>(group - 1)];
    const std::int64_t held_run = group < unheld_subtask ? run_of(held, group) : 0;
    const std::int64_t kept = std::max(run, held_run);  // the files that fit
    for (std::int64_t at = std::max(first, data_place(group, kept + 1)); at <= last; ++at) {
      if (group >= unheld_subtask) {
        found.misfits.push_back(misfit(at, Misfit::Why::gap, subtask_name(unheld_subtask, 1)));
      } else {
        const std::int64_t next = held_run + 1;
        found.misfits.push_back(misfit(
            at, Misfit::Why::gap, group == 0 ? flat_name(next) : subtask_name(group, next)));
      }
    }
  });

  sort_in_series_order(found.misfits);
  return found;
}
