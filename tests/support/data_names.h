#ifndef RENUMBER_TESTS_SUPPORT_DATA_NAMES_H_
#define RENUMBER_TESTS_SUPPORT_DATA_NAMES_H_

#include <string>

/// The name of file `file_no` of subtask 1, such as "subtask1_07.txt".
inline std::string source(int file_no) {
  return (file_no < 10 ? "subtask1_0" : "subtask1_") + std::to_string(file_no) + ".txt";
}

/// The input file's name numbered `number`, such as ".7.in".
inline std::string target(int number) { return "." + std::to_string(number) + ".in"; }

#endif  // RENUMBER_TESTS_SUPPORT_DATA_NAMES_H_
