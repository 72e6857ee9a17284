#ifndef RENUMBER_TESTS_SUPPORT_DATA_NAMES_H_
#define RENUMBER_TESTS_SUPPORT_DATA_NAMES_H_

// The tool's names as the tests compose them: a statement of the naming rule
// of its own, apart from the tool's code, so that each checks the other.

#include <string>
#include <vector>

/// What every target's name begins with.
inline const std::string kTargetPrefix = ".";

/// A file's number, two digits at least: "07", "100".
inline std::string file_digits(int file_no) {
  return (file_no < 10 ? "0" : "") + std::to_string(file_no);
}

/// File `file_no` of the flat set, such as "07.txt".
inline std::string flat_file(int file_no) { return file_digits(file_no) + ".txt"; }

/// File `file_no` of subtask `subtask_no`, such as "subtask2_07.txt".
inline std::string subtask_file(int subtask_no, int file_no) {
  return "subtask" + std::to_string(subtask_no) + "_" + file_digits(file_no) + ".txt";
}

/// File `file_no` of subtask `subtask_no`, or of the flat set for subtask 0.
inline std::string data_file(int subtask_no, int file_no) {
  return subtask_no == 0 ? flat_file(file_no) : subtask_file(subtask_no, file_no);
}

/// File `file_no` of subtask 1, such as "subtask1_07.txt".
inline std::string source(int file_no) { return subtask_file(1, file_no); }

/// The target numbered `number`: ".7.in" for `mode` 0, ".7.out" for any other.
inline std::string target(int number, int mode = 0) {
  return kTargetPrefix + std::to_string(number) + (mode == 0 ? ".in" : ".out");
}

/// Whether `name` begins as a target's does.
inline bool begins_as_target(const std::string& name) {
  return name.compare(0, kTargetPrefix.size(), kTargetPrefix) == 0;
}

using NameList = std::vector<std::string>;

/// The files 1 to `last` of subtask `subtask_no` (0: the flat set), in order.
inline NameList run_of(int last, int subtask_no = 0) {
  NameList names;
  for (int file_no = 1; file_no <= last; ++file_no) names.push_back(data_file(subtask_no, file_no));
  return names;
}

/// `a`, then `b`.
inline NameList operator+(NameList a, const NameList& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

#endif  // RENUMBER_TESTS_SUPPORT_DATA_NAMES_H_
