#ifndef RENUMBER_RENAMING_UNDO_SEQUENCE_H_
#define RENUMBER_RENAMING_UNDO_SEQUENCE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "renaming/command_runner.h"
#include "renaming/folder_view.h"
#include "renaming/run_record.h"

/// The renames of a recorded run that an undo takes back, as the folder
/// stands now: for each pass, the numbers whose new name is in the folder
/// and whose rename the run made (the target was not taken before the pass,
/// the rename did not fail, the run got that far), last first.
struct UndoPlan {
  std::vector<std::vector<std::int64_t>> numbers;  // per pass of the record
  std::int64_t repaired = 0;  // renames cut in two, put back by plan_undo()
  std::int64_t count() const;
};

/// Lists the folder once for the plan; false, with the system's reason,
/// when it cannot be read. A rename that was cut short between its two
/// steps, leaving the file under both names, is counted in `repaired` and
/// not planned; with `repair` it is put back as it was before.
bool plan_undo(const RunRecord& record, FolderView& folder, bool repair, UndoPlan& plan,
               std::string& reason);

/// Echoes and runs each rename of `plan` backwards ("ren .2.in
/// subtask1_02.txt"), the last pass first, as one pass of `runner`; the
/// names are composed from the record's answers, an old name spelt in
/// another case as the record keeps it. Returns false when
/// the runner was interrupted, after the command in hand.
bool undo_renames(const RunRecord& record, const UndoPlan& plan, CommandRunner& runner);

#endif  // RENUMBER_RENAMING_UNDO_SEQUENCE_H_
