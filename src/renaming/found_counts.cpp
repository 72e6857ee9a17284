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
  entries_.push_back(Entry{static_cast<std::int32_t>(place->subtask_no),
                           static_cast<std::int32_t>(place->file_no)});
}

Misfit CountFinder::misfit(std::size_t index, Misfit::Why why, std::string other) const {
  const Entry& entry = entries_[index];
  const DataName place{entry.subtask_no == 0, entry.subtask_no, entry.file_no, true};
  return Misfit{own_name(place), why, std::move(other), place};
}

FoundCounts CountFinder::counts() const {
  // A name in another width or case stands where its own name would: the
  // files after it are outside the runs for its sake, which its own line
  // says, so each is named only where a place is missing that no such
  // name holds.
  std::vector<Entry> stand_ins;
  for (const Misfit& misfit : misfits_)
    if (misfit.why == Misfit::Why::width || misfit.why == Misfit::Why::letter_case)
      stand_ins.push_back(Entry{static_cast<std::int32_t>(misfit.place.subtask_no),
                                static_cast<std::int32_t>(misfit.place.file_no)});

  // The sets are numbered as groups: 0 the flat set, then each subtask. A run
  // of sets that each hold 01 has no more sets than there are entries, and a
  // run within a set no more files than the set has entries: whatever lies
  // past either bound is outside the runs.
  const std::size_t total = entries_.size();
  const std::size_t bound = total + stand_ins.size();
  std::vector<std::size_t> sizes(1, 0);
  const auto size_up = [&sizes, bound](const Entry& entry) {
    const auto g = static_cast<std::size_t>(entry.subtask_no);
    if (g > bound) return;
    if (g >= sizes.size()) sizes.resize(g + 1, 0);
    ++sizes[g];
  };
  for (const Entry& entry : entries_) size_up(entry);
  for (const Entry& entry : stand_ins) size_up(entry);
  const std::size_t groups = sizes.size();

  // One bit a file of each group, for its files 0 .. sizes[g] + 1; the last
  // stays clear and ends every run. Small enough to stay in the cache, as
  // the entries come in the listing's order. `held` has the stand-ins' bits
  // too.
  std::vector<std::size_t> first_bit(groups, 0);
  for (std::size_t g = 1; g < groups; ++g) first_bit[g] = first_bit[g - 1] + sizes[g - 1] + 2;
  const std::size_t words = (first_bit.back() + sizes.back() + 2) / 64 + 1;
  std::vector<std::uint64_t> bits(words, 0);
  std::vector<std::uint64_t> held(words, 0);
  const auto bit_of = [&](const Entry& entry, std::size_t& bit) {
    const auto g = static_cast<std::size_t>(entry.subtask_no);
    const auto file_no = static_cast<std::size_t>(entry.file_no);
    if (g >= groups || file_no > sizes[g]) return false;
    bit = first_bit[g] + file_no;
    return true;
  };
  const auto set_bit = [&bit_of](const Entry& entry, std::vector<std::uint64_t>& set) {
    std::size_t bit = 0;
    if (bit_of(entry, bit)) set[bit / 64] |= std::uint64_t{1} << (bit % 64);
  };
  const auto is_set = [](const std::vector<std::uint64_t>& set, std::size_t bit) {
    return (set[bit / 64] >> (bit % 64) & 1) != 0;
  };
  // Each entry's name is its own: no two take one place.
  for (const Entry& entry : entries_) {
    set_bit(entry, bits);
    set_bit(entry, held);
  }
  for (const Entry& entry : stand_ins) set_bit(entry, held);
  const auto run_lengths = [&](const std::vector<std::uint64_t>& set) {
    std::vector<std::int32_t> runs(groups, 0);
    for (std::size_t g = 0; g < groups; ++g)
      while (is_set(set, first_bit[g] + static_cast<std::size_t>(runs[g]) + 1)) ++runs[g];
    return runs;
  };
  const std::vector<std::int32_t> runs = run_lengths(bits);
  const std::vector<std::int32_t> held_runs = run_lengths(held);

  FoundCounts found;
  found.num_of_data = runs[0];
  std::size_t missing_subtask = 1;  // the first without _01
  for (; missing_subtask < groups && runs[missing_subtask] > 0; ++missing_subtask)
    found.data_no.push_back(runs[missing_subtask]);
  found.misfits = misfits_;

  // Where the runs take in every entry, none is outside them.
  std::int64_t in_runs = runs[0];
  for (const std::int32_t count : found.data_no) in_runs += count;
  if (in_runs == static_cast<std::int64_t>(total)) {
    sort_in_series_order(found.misfits);
    return found;
  }

  std::size_t unheld_subtask = 1;  // the first whose _01 not even a stand-in holds
  while (unheld_subtask < groups && held_runs[unheld_subtask] > 0) ++unheld_subtask;
  for (std::size_t i = 0; i < total; ++i) {
    const Entry& entry = entries_[i];
    const auto g = static_cast<std::size_t>(entry.subtask_no);
    const bool in_run = g < missing_subtask && entry.file_no <= runs[g];
    const bool held_on = g < unheld_subtask && entry.file_no <= held_runs[g];
    if (in_run || held_on) continue;
    if (g >= unheld_subtask) {
      found.misfits.push_back(misfit(
          i, Misfit::Why::gap, subtask_name(static_cast<std::int64_t>(unheld_subtask), 1)));
    } else {
      const std::int64_t next = std::int64_t{held_runs[g]} + 1;
      found.misfits.push_back(misfit(
          i, Misfit::Why::gap, g == 0 ? flat_name(next) : subtask_name(entry.subtask_no, next)));
    }
  }

  sort_in_series_order(found.misfits);
  return found;
}
