/*
 * Keeps the numbers as closed runs, ascending and with at least one absent number between
 * neighbours. The lookups rest on that order, since run_from() searches by the runs' ends, and
 * equality rests on the gaps, since equal sets then have equal runs. So add(), merge() and
 * append_run() join runs that touch, and parse() refuses text that breaks the rule.
 */
#include "renaming/number_set.h"

#include <algorithm>
#include <limits>

#include "text/whole_number.h"

namespace {

// At most 18 digits, leading zeros allowed.
std::optional<std::int64_t> number_of(std::string_view text) {
  NumberForm form;
  // Any 18 digits fit in 64 signed bits, so the upper bound below is never what refuses a number.
  form.most_digits = 18;
  return whole_number(text, form, 0, std::numeric_limits<std::int64_t>::max());
}

}  // namespace

void NumberSet::add(std::int64_t number) {
  // Runs are mostly built in ascending order: the common case appends.
  if (!runs_.empty() && number == runs_.back().last + 1) {
    runs_.back().last = number;
    return;
  }
  if (runs_.empty() || number > runs_.back().last + 1) {
    runs_.push_back(Run{number, number});
    return;
  }
  if (contains(number)) return;
  // The number is in no run here, so the first run ending after it also starts after it, and
  // inserting before that run keeps the order.
  auto at = runs_.insert(run_from(number), Run{number, number});
  // Join it with its neighbours where they touch.
  const auto next = at + 1;
  if (next != runs_.end() && next->first == number + 1) {
    at->last = next->last;
    // Erasing makes `at` invalid or stale to rely on, so it is taken anew from what erase()
    // returns: one before that is the widened run.
    at = runs_.erase(next) - 1;
  }
  // Comes after the join with the next run, as it hands on that run's end: adding 6 to 3-5,7-9
  // makes 6-9 first, then 3-9.
  if (at != runs_.begin() && (at - 1)->last + 1 == number) {
    (at - 1)->last = at->last;
    runs_.erase(at);
  }
}

void NumberSet::merge(const std::vector<std::int64_t>& ascending) {
  if (ascending.empty()) return;
  std::vector<Run> merged;
  merged.reserve(runs_.size() + 1);
  const auto put = [&merged](std::int64_t first, std::int64_t last) {
    // Needs calls in ascending order of `first`. The maximum keeps the longer end when a number
    // lies inside the run before.
    if (!merged.empty() && first <= merged.back().last + 1) {
      merged.back().last = std::max(merged.back().last, last);
      return;
    }
    merged.push_back(Run{first, last});
  };
  auto run = runs_.begin();
  for (const std::int64_t number : ascending) {
    // Runs that start at or before the number go first, to keep that order: 4 and 6 merged into
    // 1-3,8-9 put 1-3, 4, 6, then 8-9, giving 1-4,6,8-9.
    for (; run != runs_.end() && run->first <= number; ++run) put(run->first, run->last);
    put(number, number);
  }
  for (; run != runs_.end(); ++run) put(run->first, run->last);
  merged.shrink_to_fit();
  runs_.swap(merged);
}

void NumberSet::append_run(std::int64_t first, std::int64_t last) {
  if (!runs_.empty() && first <= runs_.back().last + 1)
    runs_.back().last = std::max(runs_.back().last, last);
  else
    runs_.push_back(Run{first, last});
}

bool NumberSet::contains(std::int64_t number) const {
  const auto at = run_from(number);
  // run_from() has settled that the run does not end before the number; its start is left to
  // check.
  return at != runs_.end() && at->first <= number;
}

std::optional<std::int64_t> NumberSet::next_from(std::int64_t number) const {
  const auto run = run_from(number);
  if (run == runs_.end()) return std::nullopt;
  // With 3-5,10 in the set, 4 gives 4, 6 gives 10, and 11 gives nothing.
  return run->first < number ? number : run->first;
}

std::int64_t NumberSet::count_in(std::int64_t first, std::int64_t last) const {
  std::int64_t count = 0;
  // Each run is cut to the range: for 3-7,10-12 from 5 to 10, that is 3 and 1, so 4.
  for (auto run = run_from(first); run != runs_.end() && run->first <= last; ++run)
    count += std::min(run->last, last) - std::max(run->first, first) + 1;
  return count;
}

std::int64_t NumberSet::size() const {
  std::int64_t count = 0;
  for (const Run& run : runs_) count += run.last - run.first + 1;
  return count;
}

std::string NumberSet::text() const {
  if (runs_.empty()) return "-";
  std::string text;
  for (const Run& run : runs_) {
    if (!text.empty()) text += ',';
    text += std::to_string(run.first);
    if (run.last != run.first) text += '-' + std::to_string(run.last);
  }
  return text;
}

std::optional<NumberSet> NumberSet::parse(std::string_view text) {
  NumberSet set;
  if (text == "-") return set;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::size_t dash = item.find('-');
    const auto first = number_of(item.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : number_of(item.substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    // Refuses runs that overlap, descend or merely touch, such as "3-5,6", which text() would
    // write as "3-6".
    if (!set.runs_.empty() && *first <= set.runs_.back().last + 1) return std::nullopt;
    set.runs_.push_back(Run{*first, *last});
    if (comma == std::string_view::npos) return set;
    text.remove_prefix(comma + 1);
  }
}

bool NumberSet::operator==(const NumberSet& other) const {
  return std::equal(runs_.begin(), runs_.end(), other.runs_.begin(), other.runs_.end(),
                    [](const Run& a, const Run& b) { return a.first == b.first && a.last == b.last; });
}
