#include "renaming/pass_plan.h"

#include <algorithm>
#include <limits>

namespace {

// A run of decimal digits as composed with no leading zero (or, where
// `padded`, with exactly one when the value is below 10), in [1, limit].
std::optional<std::int64_t> composed_number(std::string_view digits, bool padded,
                                            std::int64_t limit) {
  if (digits.empty() || digits.size() > 19) return std::nullopt;
  for (const char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  const bool leading_zero = digits[0] == '0';
  if (leading_zero && !(padded && digits.size() == 2)) return std::nullopt;
  if (padded && digits.size() < 2) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  if (value == 0 || value > static_cast<std::uint64_t>(limit)) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

bool take_prefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool take_suffix(std::string_view& text, std::string_view suffix) {
  if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix)
    return false;
  text.remove_suffix(suffix.size());
  return true;
}

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

PassPlan::PassPlan(Kind kind, std::int32_t mode, std::vector<std::int32_t> counts,
                   std::int64_t first_no)
    : kind_(kind), mode_(mode), counts_(std::move(counts)), first_no_(first_no) {
  ends_.reserve(counts_.size());
  for (const std::int32_t count : counts_) {
    planned_ += count > 0 ? count : 0;
    ends_.push_back(planned_);
  }
}

command_line PassPlan::command(std::int64_t number) const {
  std::int64_t next_no = number;
  const std::int64_t index = number - first_no_;  // from 0
  if (kind_ == Kind::flat) return flat_command(static_cast<std::int32_t>(index + 1), mode_, next_no);
  // The first subtask whose end lies past the index holds it.
  const auto end = std::upper_bound(ends_.begin(), ends_.end(), index);
  const auto subtask = static_cast<std::size_t>(end - ends_.begin());
  const std::int64_t start = subtask == 0 ? 0 : ends_[subtask - 1];
  return subtask_command(static_cast<std::int32_t>(subtask + 1),
                         static_cast<std::int32_t>(index - start + 1), mode_, next_no);
}

std::optional<std::int64_t> PassPlan::target_number(std::string_view name) const {
  if (!take_prefix(name, ".") || !take_suffix(name, mode_ == 0 ? ".in" : ".out"))
    return std::nullopt;
  const auto number = composed_number(name, false, std::numeric_limits<std::int64_t>::max());
  if (!number || !holds(*number)) return std::nullopt;
  return number;
}

std::optional<std::int64_t> PassPlan::source_number(std::string_view name) const {
  if (!take_suffix(name, ".txt")) return std::nullopt;
  std::size_t subtask = 0;  // from 0
  if (kind_ == Kind::subtasks) {
    if (!take_prefix(name, "subtask")) return std::nullopt;
    const std::size_t mark = name.find('_');
    if (mark == std::string_view::npos) return std::nullopt;
    const auto subtask_no = composed_number(name.substr(0, mark), false, kInt32Max);
    if (!subtask_no || static_cast<std::size_t>(*subtask_no) > counts_.size()) return std::nullopt;
    subtask = static_cast<std::size_t>(*subtask_no - 1);
    name.remove_prefix(mark + 1);
  }
  const auto file_no = composed_number(name, true, kInt32Max);
  if (!file_no || counts_.empty() || *file_no > counts_[subtask]) return std::nullopt;
  const std::int64_t start = subtask == 0 ? 0 : ends_[subtask - 1];
  return first_no_ + start + *file_no - 1;
}
