#ifndef RENUMBER_RENAMING_NAMES_H_
#define RENUMBER_RENAMING_NAMES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The names the tool reads and gives: data files, "01.txt" in the flat set
// and "subtask2_01.txt" in a subtask set, and targets, ".7.in" or ".7.out".
// The tool writes a file's number with two digits at least, a subtask's and
// a target's without leading zeros.

/// What a name in the form of a data file says of its place: "DIGITS.txt"
/// in the flat set, "subtaskDIGITS_DIGITS.txt" in a subtask set, with any
/// number of digits each. Numbers may be 0 ("00.txt", "subtask0_01.txt").
struct DataName {
  /// Stands for every number past the signed 32-bit range.
  static constexpr std::int64_t kPastRange = std::int64_t{1} << 31;

  bool flat;
  std::int64_t subtask_no;  // 0 in the flat set
  std::int64_t file_no;
  /// Whether the numbers are written as the tool writes them.
  bool own_width;
};

/// A data file's place as one number, set by set: `set` 0 the flat set, then
/// each subtask, so that the flat set's places are its file numbers and
/// each set's files follow one another.
constexpr std::int64_t data_place(std::int64_t set, std::int64_t file_no) {
  return set * DataName::kPastRange + file_no;
}

/// The place that `name` gives, or nothing when it is not in a data file's
/// form. With `case_blind`, "subtask" and ".txt" may be written in any case
/// ("01.TXT"), as where the system finds names whatever their case.
std::optional<DataName> parse_data_name(std::string_view name, bool case_blind);

/// Room for any name below and its NUL; 35 bytes do for numbers that fit 32
/// bits, and 26 for a target.
constexpr std::size_t kNameRoom = 53;

// Each writes the tool's own name and a NUL at `out`, without allocating,
// and returns the name's length. A number below 0 is written with its sign.

/// File `file_no` of the flat set: "01.txt", "100.txt".
std::size_t write_flat_name(char* out, std::int64_t file_no);
/// File `file_no` of subtask `subtask_no`: "subtask2_01.txt".
std::size_t write_subtask_name(char* out, std::int64_t subtask_no, std::int64_t file_no);
/// The target numbered `number`: ".7.in" for `mode` 0, ".7.out" for any other.
std::size_t write_target_name(char* out, std::int64_t number, std::int32_t mode);

/// The same as strings.
std::string flat_name(std::int64_t file_no);
std::string subtask_name(std::int64_t subtask_no, std::int64_t file_no);
/// The tool's own name of the file at `name`'s place.
std::string own_name(const DataName& name);

/// The number of `name` when it is a target of `mode` exactly as the tool
/// writes one, numbered from 1.
std::optional<std::int64_t> parse_target_name(std::string_view name, std::int32_t mode);

/// Whether `name` may be a target of either mode: one that begins as they do.
bool may_be_target(std::string_view name);

#endif  // RENUMBER_RENAMING_NAMES_H_
