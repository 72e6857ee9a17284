#ifndef RENUMBER_QUESTIONS_ANSWER_CHECKS_H_
#define RENUMBER_QUESTIONS_ANSWER_CHECKS_H_

#include <cstdint>
#include <ostream>
#include <vector>

#include "renaming/folder.h"
#include "renaming/folder_view.h"

// The checks of a pass's answers against the folder. Each warns on `err`, a
// line each, of the files of a set's count that are not there (as runs of
// names), of each name there that is one of them written another way (the
// first ten a set), and of a file right after a count's last, which keeps
// its name (one look-up each). `files` is the pass's listing; null where
// the folder could not be listed, and then only each count's last file is
// looked up in `folder`.

/// Checks the flat pass's answer `num_of_data`.
void check_flat_answer(std::int32_t num_of_data, const FolderView* files, Folder& folder,
                       std::ostream& err);

/// Checks the subtask pass's answers: `no_of_sub_tasks`, and `data_no[s - 1]`
/// the count of subtask s. Where no flat pass ran, a flat set that is there
/// is warned about too.
void check_subtask_answers(bool flat_pass_ran, std::int32_t no_of_sub_tasks,
                           const std::vector<std::int32_t>& data_no, const FolderView* files,
                           Folder& folder, std::ostream& err);

#endif  // RENUMBER_QUESTIONS_ANSWER_CHECKS_H_
