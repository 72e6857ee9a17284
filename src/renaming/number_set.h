#ifndef RENUMBER_RENAMING_NUMBER_SET_H_
#define RENUMBER_RENAMING_NUMBER_SET_H_

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A set of target numbers, kept as ascending runs, so that thousands of
/// numbers in a row cost one entry and one short piece of text.
class NumberSet {
 public:
  /// Adds `number`; any order, though one far from the largest costs a
  /// shift of the runs after it: add() many in no order through merge().
  void add(std::int64_t number);
  /// Adds every number of `ascending` (ascending, repeats allowed), in one
  /// walk over the runs.
  void merge(const std::vector<std::int64_t>& ascending);
  bool contains(std::int64_t number) const;
  bool empty() const { return runs_.empty(); }
  std::int64_t size() const;
  /// The least and the largest number; the set must not be empty.
  std::int64_t smallest() const { return runs_.front().first; }
  std::int64_t largest() const { return runs_.back().last; }
  /// Calls visit(number) for each, in ascending order.
  template <typename Visit>
  void each(Visit visit) const {
    for (const Run& run : runs_)
      for (std::int64_t n = run.first; n <= run.last; ++n) visit(n);
  }
  /// The same for each from `first` to `last`, passing over the gaps in one
  /// step each.
  template <typename Visit>
  void each_in(std::int64_t first, std::int64_t last, Visit visit) const {
    for (auto run = run_from(first); run != runs_.end() && run->first <= last; ++run)
      for (std::int64_t n = run->first < first ? first : run->first; n <= run->last && n <= last;
           ++n)
        visit(n);
  }
  /// The least number of the set that is `number` or more.
  std::optional<std::int64_t> next_from(std::int64_t number) const;
  /// How many numbers of the set lie from `first` to `last`.
  std::int64_t count_in(std::int64_t first, std::int64_t last) const;

  /// Calls visit(number) for each, in descending order.
  template <typename Visit>
  void each_descending(Visit visit) const {
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run)
      for (std::int64_t n = run->last; n >= run->first; --n) visit(n);
  }
  /// Calls visit(first, last) for each run, ascending, cut to [low, high].
  template <typename Visit>
  void each_run_within(std::int64_t low, std::int64_t high, Visit visit) const {
    for (auto at = run_from(low); at != runs_.end() && at->first <= high; ++at)
      visit(at->first < low ? low : at->first, at->last > high ? high : at->last);
  }
  /// Calls visit(first, last) for each run, ascending.
  template <typename Visit>
  void each_run(Visit visit) const {
    for (const Run& run : runs_) visit(run.first, run.last);
  }
  /// Adds first .. last, which must lie past the largest.
  void append_run(std::int64_t first, std::int64_t last);
  /// How many runs hold the numbers.
  std::size_t runs() const { return runs_.size(); }

  /// "-" when empty, else the runs as "3,5-7,10".
  std::string text() const;
  /// Reads what text() writes; the runs must ascend with gaps between them.
  static std::optional<NumberSet> parse(std::string_view text);

  bool operator==(const NumberSet& other) const;

 private:
  struct Run {
    std::int64_t first;
    std::int64_t last;
  };
  // The first run that ends at `number` or after it.
  std::vector<Run>::const_iterator run_from(std::int64_t number) const {
    return std::lower_bound(runs_.begin(), runs_.end(), number,
                            [](const Run& run, std::int64_t n) { return run.last < n; });
  }
  std::vector<Run> runs_;
};

#endif  // RENUMBER_RENAMING_NUMBER_SET_H_
