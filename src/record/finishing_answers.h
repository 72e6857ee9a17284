#ifndef RENUMBER_RECORD_FINISHING_ANSWERS_H_
#define RENUMBER_RECORD_FINISHING_ANSWERS_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "renaming/folder.h"
#include "renaming/given_answer.h"
#include "record/run_record.h"

/// What --auto answers to finish an unfinished run: see answers_to_finish().
struct FinishingAnswers {
  /// In the order that the dialogue asks its questions.
  std::vector<GivenAnswer> answers;
  /// Whether the subtask sets' counts were found in the folder, the run
  /// having stopped before its subtask pass began (its mode is asked then).
  bool counted = false;
  /// Whether the folder holds anything to rename in finishing it: a source
  /// of a rename the run had still to make, or a subtask set to count.
  bool left = false;
};

/// The answers that `record` holds, in the order that the dialogue asks its
/// questions: MODE1, then each pass's mode, subtask count and file counts.
std::vector<std::int32_t> recorded_answers(const RunRecord& record);

/// The answers of the unfinished run in `record`, where the record holds
/// them all (its subtask pass began), or holds its flat pass and the subtask
/// sets in `folder` can be counted as --auto counts them, numbered on from
/// the flat set; and only where every entry of `folder` in a flat or
/// recorded set's form is one that the run had still to rename. Nothing
/// otherwise, or when the folder cannot be read. `case_blind` as for
/// parse_data_name().
std::optional<FinishingAnswers> answers_to_finish(const RunRecord& record, Folder& folder,
                                                  bool case_blind);

#endif  // RENUMBER_RECORD_FINISHING_ANSWERS_H_
