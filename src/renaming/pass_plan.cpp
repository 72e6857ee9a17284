/*
 * Maps a target's number to its rename and a file name back to that number, by arithmetic on the
 * counts alone. The constructor sums the counts into `ends_`; command() searches those sums for
 * the subtask, and source_number() adds them back.
 */
#include "renaming/pass_plan.h"

#include <algorithm>

#include "renaming/names.h"

PassPlan::PassPlan(Kind kind, std::int32_t mode, std::vector<std::int32_t> counts,
                   std::int64_t first_no, int file_width)
    : kind_(kind),
      mode_(mode),
      counts_(std::move(counts)),
      first_no_(first_no),
      file_width_(file_width) {
  ends_.reserve(counts_.size());
  for (const std::int32_t count : counts_) {
    // A count below 1 repeats the end before it: 3, 0, 2 give the ends 3, 3, 5.
    planned_ += count > 0 ? count : 0;
    ends_.push_back(planned_);
  }
}

command_line PassPlan::command(std::int64_t number) const {
  std::int64_t next_no = number;
  const std::int64_t index = number - first_no_;  // from 0
  if (kind_ == Kind::flat)
    return rename_command(naming(0), static_cast<std::int32_t>(index + 1), next_no);
  // The first subtask whose end lies past the index holds it.
  const auto end = std::upper_bound(ends_.begin(), ends_.end(), index);
  // With those ends, index 3 passes over both 3s to the third subtask, which starts at 3, so it is
  // file 1 there.
  const auto subtask = static_cast<std::size_t>(end - ends_.begin());
  const std::int64_t start = subtask == 0 ? 0 : ends_[subtask - 1];
  return rename_command(naming(subtask), static_cast<std::int32_t>(index - start + 1), next_no);
}

std::optional<std::int64_t> PassPlan::target_number(std::string_view name) const {
  const auto number = parse_target_name(name, target());
  if (!number || !holds(*number)) return std::nullopt;
  return number;
}

std::optional<std::int64_t> PassPlan::source_number(std::string_view name) const {
  const auto place = parse_data_name(name, false);
  if (!place || place->flat != (kind_ == Kind::flat)) return std::nullopt;
  std::size_t subtask = 0;  // from 0
  if (!place->flat) {
    if (place->subtask_no < 1 || place->subtask_no >= DataName::kPastRange ||
        static_cast<std::size_t>(place->subtask_no) > counts_.size())
      return std::nullopt;
    subtask = static_cast<std::size_t>(place->subtask_no - 1);
  }
  // This also refuses a number past the range, as kPastRange exceeds any 32-bit count.
  if (place->file_no < 1 || counts_.empty() || place->file_no > counts_[subtask])
    return std::nullopt;
  // Written as the pass writes it, with its width.
  char own[kNameRoom];
  // "1.txt" parses as file 1, yet is not the source where the width is 2.
  if (std::string_view(own, write_source_name(own, naming(subtask), place->file_no)) != name)
    return std::nullopt;
  const std::int64_t start = subtask == 0 ? 0 : ends_[subtask - 1];
  // Undoes command(): with first number 10 and counts 3, 0, 2, file 2 of subtask 3 gives 10 + 3 +
  // 2 - 1 = 14.
  return first_no_ + start + place->file_no - 1;
}
