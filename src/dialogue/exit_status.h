#ifndef RENUMBER_DIALOGUE_EXIT_STATUS_H_
#define RENUMBER_DIALOGUE_EXIT_STATUS_H_

#include <cstdint>

/// The exit status of a run: 0 when every question was answered and every
/// rename succeeded; 1 is added when a rename failed, 2 when the input ended
/// before every question was answered.
inline int exit_status(bool all_answered, std::int64_t failed_renames) {
  return (failed_renames > 0 ? 1 : 0) | (all_answered ? 0 : 2);
}

#endif  // RENUMBER_DIALOGUE_EXIT_STATUS_H_
