#ifndef RENUMBER_QUESTIONS_ANSWER_CHECKS_H_
#define RENUMBER_QUESTIONS_ANSWER_CHECKS_H_

#include <cstdint>
#include <ostream>
#include <vector>

#include "renaming/folder.h"
#include "renaming/folder_view.h"

// Each compares a pass's answers with the folder and warns on `err`, a line
// each, where they disagree: every file of a set's count that is not there,
// as runs of names, and each name there that is one of them written another
// way (the first ten a set); a file right after a count's last, which keeps
// its name. `files` is the pass's listing; without it (the folder could not
// be listed) only the count's last file is looked up in `folder`. The
// files after the counts are one look-up each.

/// The flat pass's answer `num_of_data`.
void check_flat_answer(std::int32_t num_of_data, const FolderView* files, Folder& folder,
                       std::ostream& err);

/// The subtask pass's answers: `no_of_sub_tasks`, and `data_no[s - 1]` the
/// count of subtask s. Where no flat pass ran, a flat set that is there is
/// warned about too.
void check_subtask_answers(bool flat_pass_ran, std::int32_t no_of_sub_tasks,
                           const std::vector<std::int32_t>& data_no, const FolderView* files,
                           Folder& folder, std::ostream& err);

#endif  // RENUMBER_QUESTIONS_ANSWER_CHECKS_H_
