#ifndef RENUMBER_RENAMING_NAMES_H_
#define RENUMBER_RENAMING_NAMES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "renaming/set_naming.h"

// The names the tool reads and gives: data files, "01.txt" in the flat set
// and "subtask2_01.txt" in a subtask set, and targets, ".7.in" or ".7.out".
// The tool writes a file's number with the digits of its set's naming at
// least (kFileWidth, two, today), a subtask's and a target's without
// leading zeros.

/// What a name in the form of a data file says of its place: "DIGITS.txt"
/// in the flat set, "subtaskDIGITS_DIGITS.txt" in a subtask set, with any
/// number of digits each. Numbers may be 0 ("00.txt", "subtask0_01.txt").
struct DataName {
  /// Stands for every number past the signed 32-bit range.
  static constexpr std::int64_t kPastRange = std::int64_t{1} << 31;

  bool flat;
  std::int64_t subtask_no;  // 0 in the flat set
  std::int64_t file_no;
  /// Whether the numbers are written as the tool writes them, with kFileWidth.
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

/// Writes the name of file `file_no` of `set` and a NUL at `out`, without
/// allocating ("01.txt", "100.txt", "subtask2_01.txt"); returns its length.
/// A number below 0 is written with its sign.
std::size_t write_source_name(char* out, const SetNaming& set, std::int64_t file_no);
/// Writes the target numbered `number`, ".7.in" or ".7.out", as above.
std::size_t write_target_name(char* out, std::int64_t number, TargetKind kind);

/// write_source_name() as a string.
std::string source_name(const SetNaming& set, std::int64_t file_no);
/// File `file_no` of the flat set with kFileWidth, as the listing's checks name it.
std::string flat_name(std::int64_t file_no);
/// File `file_no` of subtask `subtask_no` with kFileWidth, as above.
std::string subtask_name(std::int64_t subtask_no, std::int64_t file_no);
/// The tool's own name of the file at `name`'s place, with kFileWidth.
std::string own_name(const DataName& name);

/// The number of `name` when it is a target of `kind` exactly as the tool
/// writes one, numbered from 1.
std::optional<std::int64_t> parse_target_name(std::string_view name, TargetKind kind);

/// Whether `name` may be a target of either kind: one that begins as they do.
bool may_be_target(std::string_view name);

#endif  // RENUMBER_RENAMING_NAMES_H_
