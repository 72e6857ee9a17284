#ifndef RENUMBER_TEXT_WHOLE_NUMBER_H_
#define RENUMBER_TEXT_WHOLE_NUMBER_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

/// How a whole number may be written: decimal digits, after a sign where
/// one is allowed.
struct NumberForm {
  bool minus = false;         // a '-' may lead
  bool plus = false;          // a '+' may lead
  bool leading_zeros = true;  // "007"; without, only "0" itself begins with 0
  std::size_t most_digits = std::numeric_limits<std::size_t>::max();  // more spoil it
};

/// Reads a whole number a byte at a time, in constant memory however long
/// the word: its value stops growing once past the range.
class NumberReader {
 public:
  NumberReader(NumberForm form, std::int64_t low, std::int64_t high);

  /// Takes the next byte of the word; one out of place spoils it.
  void take(char c);

  /// The number, when the bytes taken are wholly one in the form and in
  /// [low, high].
  std::optional<std::int64_t> number() const;

 private:
  NumberForm form_;
  std::int64_t low_;
  std::int64_t high_;
  std::uint64_t cap_;  // past every magnitude in range
  std::uint64_t magnitude_ = 0;  // at most cap_
  std::size_t taken_ = 0;
  std::size_t digits_ = 0;
  bool negative_ = false;
  bool zero_first_ = false;
  bool spoiled_ = false;
};

/// The number that `text` wholly writes in `form`, when it is in [low, high].
std::optional<std::int64_t> whole_number(std::string_view text, NumberForm form,
                                         std::int64_t low, std::int64_t high);

#endif  // RENUMBER_TEXT_WHOLE_NUMBER_H_
