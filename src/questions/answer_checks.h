#ifndef RENUMBER_QUESTIONS_ANSWER_CHECKS_H_
#define RENUMBER_QUESTIONS_ANSWER_CHECKS_H_

#include <cstdint>
#include <ostream>
#include <vector>

#include "renaming/folder.h"

// Each compares a pass's answers with `folder` by looking up, for each set,
// the file that its count names last and the one that would come right after
// it, and warns on `err`, a line each, where they disagree: a file that
// keeps its name, or one that is not there. Two look-ups a set, whatever its
// count.

/// The flat pass's answer `num_of_data`.
void check_flat_answer(std::int32_t num_of_data, Folder& folder, std::ostream& err);

/// The subtask pass's answers: `no_of_sub_tasks`, and `data_no[s - 1]` the
/// count of subtask s. Where no flat pass ran, a flat set that is there is
/// warned about too.
void check_subtask_answers(bool flat_pass_ran, std::int32_t no_of_sub_tasks,
                           const std::vector<std::int32_t>& data_no, Folder& folder,
                           std::ostream& err);

#endif  // RENUMBER_QUESTIONS_ANSWER_CHECKS_H_
