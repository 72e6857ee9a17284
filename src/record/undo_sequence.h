#ifndef RENUMBER_RECORD_UNDO_SEQUENCE_H_
#define RENUMBER_RECORD_UNDO_SEQUENCE_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "renaming/command_runner.h"
#include "renaming/folder.h"
#include "record/run_record.h"
#include "renaming/rename_tally.h"

/// The renames of a recorded run that an undo takes back, as the folder
/// stands now: for each pass, the numbers whose new name is in the folder
/// and whose rename was the run's own (see PassRecord::own()) and within
/// where the run got, last first; and the ones the run made that are under
/// neither name now. A rename whose old name is there and new name is not
/// was never made, or is taken back already: it is in neither.
///
/// Where the run got: its end says so; a run killed before it could say got
/// at least as far as its last own new name that is in the folder.
struct UndoPlan {
  using Run = std::pair<std::int64_t, std::int64_t>;  // first and last number

  std::vector<std::vector<std::int64_t>> numbers;  // per pass of the record
  std::vector<std::vector<Run>> missing;           // per pass, ascending
  std::int64_t repaired = 0;  // renames cut short, put back as they were before
  std::int64_t count() const;
  std::int64_t missing_count() const;
  /// Nothing of the run was left to take back.
  bool empty() const { return count() == 0 && missing_count() == 0 && repaired == 0; }
};

/// Lists the folder once for the plan; false, with the system's reason,
/// when it cannot be read. A rename that was cut short between its two
/// steps, leaving the file under both names, is counted in `repaired` and
/// not planned; with `repair` it is put back as it was before.
bool plan_undo(const RunRecord& record, Folder& folder, bool repair, UndoPlan& plan,
               std::string& reason);

/// Echoes and runs each rename of `plan` backwards ("ren .2.in
/// subtask1_02.txt"), the last pass first, as one pass of `runner`; the
/// names are composed from the record's answers, an old name spelt in
/// another case as the record keeps it. Returns false when
/// the runner was interrupted, after the command in hand.
bool undo_renames(const RunRecord& record, const UndoPlan& plan, CommandRunner& runner);

/// Records each file of `plan` that cannot be put back in `report`, as a
/// failure: "cannot put back '02.txt': '.2.in' is not there".
void report_missing(const RunRecord& record, const UndoPlan& plan, RenameTally& report);

#endif  // RENUMBER_RECORD_UNDO_SEQUENCE_H_
