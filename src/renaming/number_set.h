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
  /// Adds `number`; any order.
  void add(std::int64_t number);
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
