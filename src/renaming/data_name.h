#ifndef RENUMBER_RENAMING_DATA_NAME_H_
#define RENUMBER_RENAMING_DATA_NAME_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// What a name in the form of a data file says of its place: "DIGITS.txt"
/// in the flat set, "subtaskDIGITS_DIGITS.txt" in a subtask set, with any
/// number of digits each. Numbers may be 0 ("00.txt", "subtask0_01.txt").
struct DataName {
  /// Stands for every number past the signed 32-bit range.
  static constexpr std::int64_t kPastRange = std::int64_t{1} << 31;

  bool flat;
  std::int64_t subtask_no;  // 0 in the flat set
  std::int64_t file_no;
  /// Whether the numbers are written as the tool writes them: the file's
  /// with two digits at least, the subtask's without leading zeros.
  bool own_width;
};

/// The place that `name` gives, or nothing when it is not in a data file's
/// form. With `case_blind`, "subtask" and ".txt" may be written in any case
/// ("01.TXT"), as where the system finds names whatever their case.
std::optional<DataName> parse_data_name(std::string_view name, bool case_blind);

/// The tool's own name of file `file_no` of the flat set ("01.txt", "100.txt").
std::string flat_name(std::int64_t file_no);

/// The tool's own name of file `file_no` of subtask `subtask_no` ("subtask2_01.txt").
std::string subtask_name(std::int64_t subtask_no, std::int64_t file_no);

/// The tool's own name of the file at `name`'s place.
std::string own_name(const DataName& name);

#endif  // RENUMBER_RENAMING_DATA_NAME_H_
