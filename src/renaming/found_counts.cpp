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
    case Misfit::Why::same_place:
      return misfit.name + " names the same file as " + misfit.other;
  }
  return misfit.name;
}

void CountFinder::add(std::string_view name) {
  const auto place = parse_data_name(name, case_blind_);
  if (!place) return;
  const auto misfit_now = [&](Misfit::Why why, std::string other) {
    misfits_.push_back(Misfit{std::string(name), why, std::move(other), *place});
  };
  if (place->file_no == 0 || (!place->flat && place->subtask_no == 0))
    return misfit_now(Misfit::Why::zero, "");
  if (place->file_no >= DataName::kPastRange || place->subtask_no >= DataName::kPastRange)
    return misfit_now(Misfit::Why::past_range, "");
  const std::string own = own_name(*place);
  if (!place->own_width) return misfit_now(Misfit::Why::width, own);

  Entry entry{static_cast<std::int32_t>(place->subtask_no),
              static_cast<std::int32_t>(place->file_no), -1};
  if (name != own) {  // the same but for the case of its letters
    entry.odd_name = static_cast<std::int32_t>(odd_names_.size());
    odd_names_.emplace_back(name);
  }
  (place->flat ? flat_ : subtasks_).push_back(entry);
}

std::string CountFinder::name_of(const Entry& entry) const {
  if (entry.odd_name >= 0) return odd_names_[static_cast<std::size_t>(entry.odd_name)];
  return entry.subtask_no == 0 ? flat_name(entry.file_no)
                               : subtask_name(entry.subtask_no, entry.file_no);
}

Misfit CountFinder::misfit(const Entry& entry, Misfit::Why why, std::string other) const {
  return Misfit{name_of(entry), why, std::move(other),
                DataName{entry.subtask_no == 0, entry.subtask_no, entry.file_no, true}};
}

// The run from file 01 of `set`, entries of one set; every entry outside
// it goes to `misfits`. `slots` holds -1 at least size + 2 times, and does so
// again on return.
std::int32_t CountFinder::find_run(const Entry* set, std::size_t size,
                                   std::vector<std::int32_t>& slots,
                                   std::vector<Misfit>& misfits) const {
  // A run of `size` entries ends at file `size` at the latest.
  for (std::size_t i = 0; i < size; ++i) {
    const auto file_no = static_cast<std::size_t>(set[i].file_no);
    if (file_no <= size && slots[file_no] < 0) slots[file_no] = static_cast<std::int32_t>(i);
  }
  std::size_t count = 0;
  while (slots[count + 1] >= 0) ++count;
  for (std::size_t i = 0; i < size; ++i) {
    const Entry& entry = set[i];
    const auto file_no = static_cast<std::size_t>(entry.file_no);
    if (file_no > count) {
      const auto next = static_cast<std::int64_t>(count) + 1;
      misfits.push_back(misfit(entry, Misfit::Why::gap,
                               entry.subtask_no == 0 ? flat_name(next)
                                                     : subtask_name(entry.subtask_no, next)));
    } else if (slots[file_no] != static_cast<std::int32_t>(i)) {
      misfits.push_back(misfit(entry, Misfit::Why::same_place,
                               name_of(set[static_cast<std::size_t>(slots[file_no])])));
    }
  }
  for (std::size_t i = 0; i < size; ++i) {
    const auto file_no = static_cast<std::size_t>(set[i].file_no);
    if (file_no <= size) slots[file_no] = -1;
  }
  return static_cast<std::int32_t>(count);
}

FoundCounts CountFinder::counts() const {
  FoundCounts found;
  found.misfits = misfits_;
  std::vector<std::int32_t> slots(std::max(flat_.size(), subtasks_.size()) + 2, -1);
  found.num_of_data = find_run(flat_.data(), flat_.size(), slots, found.misfits);

  // The subtask sets, grouped by subtask. A run of subtasks that each hold
  // _01 ends at subtask `total` at the latest.
  const std::size_t total = subtasks_.size();
  std::vector<std::size_t> starts(total + 2, 0);
  for (const Entry& entry : subtasks_)
    if (static_cast<std::size_t>(entry.subtask_no) <= total)
      ++starts[static_cast<std::size_t>(entry.subtask_no) + 1];
  for (std::size_t s = 1; s < starts.size(); ++s) starts[s] += starts[s - 1];
  std::vector<Entry> grouped(starts.back());
  std::vector<std::size_t> filled(starts.begin(), starts.end() - 1);
  for (const Entry& entry : subtasks_)
    if (static_cast<std::size_t>(entry.subtask_no) <= total)
      grouped[filled[static_cast<std::size_t>(entry.subtask_no)]++] = entry;

  std::size_t subtask_no = 1;
  for (; subtask_no <= total; ++subtask_no) {
    const std::size_t size = starts[subtask_no + 1] - starts[subtask_no];
    std::vector<Misfit> misfits;
    const std::int32_t count = find_run(grouped.data() + starts[subtask_no], size, slots, misfits);
    if (count == 0) break;
    found.data_no.push_back(count);
    found.misfits.insert(found.misfits.end(), misfits.begin(), misfits.end());
  }
  // Every subtask from the first without _01 on stands outside the run.
  const std::string missing = subtask_name(static_cast<std::int64_t>(subtask_no), 1);
  for (const Entry& entry : subtasks_)
    if (static_cast<std::size_t>(entry.subtask_no) >= subtask_no)
      found.misfits.push_back(misfit(entry, Misfit::Why::gap, missing));

  std::sort(found.misfits.begin(), found.misfits.end(), [](const Misfit& a, const Misfit& b) {
    const bool a_subtask = !a.place.flat;
    const bool b_subtask = !b.place.flat;
    return std::tie(a_subtask, a.place.subtask_no, a.place.file_no, a.name) <
           std::tie(b_subtask, b.place.subtask_no, b.place.file_no, b.name);
  });
  return found;
}
