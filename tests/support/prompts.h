#ifndef RENUMBER_TESTS_SUPPORT_PROMPTS_H_
#define RENUMBER_TESTS_SUPPORT_PROMPTS_H_

// The dialogue's prompts, as the tests expect them written.

#include <string>

inline const std::string kMode1 = "input MODE1 ( 0 = not subtask, 1 = subtask ) : ";
inline const std::string kMode = "input mode( 0 = in, 1 = out ) : ";
inline const std::string kNum = "num of data : ";
inline const std::string kSubs = "input no of sub tasks : ";

/// The question for subtask `subtask`'s count of files.
inline std::string count_prompt(int subtask) {
  return std::to_string(subtask) + "th task's data no : ";
}

#endif  // RENUMBER_TESTS_SUPPORT_PROMPTS_H_
