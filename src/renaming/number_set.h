#ifndef RENUMBER_RENAMING_NUMBER_SET_H_
#define RENUMBER_RENAMING_NUMBER_SET_H_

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
  std::vector<Run> runs_;
};

#endif  // RENUMBER_RENAMING_NUMBER_SET_H_
