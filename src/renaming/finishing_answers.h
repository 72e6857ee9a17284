#ifndef RENUMBER_RENAMING_FINISHING_ANSWERS_H_
#define RENUMBER_RENAMING_FINISHING_ANSWERS_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "renaming/folder_view.h"
#include "renaming/run_record.h"

/// The answers of the unfinished run in `record`, in the order that the
/// dialogue asks its questions, for --auto to finish that run with: when
/// the record holds them all (its subtask pass began) and every entry of
/// `folder` in a data file's form is one that the run had still to rename.
/// Nothing otherwise, or when the folder cannot be read. `case_blind` as
/// for parse_data_name().
std::optional<std::vector<std::int32_t>> answers_to_finish(const RunRecord& record,
                                                           FolderView& folder, bool case_blind);

#endif  // RENUMBER_RENAMING_FINISHING_ANSWERS_H_
