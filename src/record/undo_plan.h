#ifndef RENUMBER_RECORD_UNDO_PLAN_H_
#define RENUMBER_RECORD_UNDO_PLAN_H_

#include <cstdint>
#include <string>
#include <vector>

#include "record/run_record.h"
#include "renaming/folder.h"
#include "renaming/number_set.h"

/// What an undo of a recorded run does, as the folder stands now, by the
/// outcome of each rename (run_progress.h). Each set is one per pass of the
/// record; the undo takes the passes back last first.
struct UndoPlan {
  /// The renames the run made, to be taken back.
  std::vector<NumberSet> numbers;
  /// The renames the run made whose file is under neither name now (its new
  /// name gone, or holding another file where ids tell).
  std::vector<NumberSet> missing;
  /// The new names that hold a file the run did not put there: never moved.
  std::vector<NumberSet> others;
  /// Of `numbers`, those whose old name another file holds now.
  std::vector<NumberSet> blocked;
  /// How many renames were found cut short, the file under both names (put
  /// back as they were with plan_undo()'s `repair`).
  std::int64_t repaired = 0;

  /// How many renames `numbers` holds, over every pass.
  std::int64_t count() const;
  /// How many `missing` holds.
  std::int64_t missing_count() const;
  /// How many `others` holds.
  std::int64_t others_count() const;
  /// How many `blocked` holds.
  std::int64_t blocked_count() const;
  /// Nothing of the run was left to take back.
  bool empty() const { return count() == 0 && missing_count() == 0 && repaired == 0; }
};

/// Lists the folder once for the plan; false, with the system's reason,
/// when it cannot be read. A rename that was cut short between its two
/// steps, leaving the file under both names, is counted in `repaired` and
/// not planned; with `repair` it is put back as it was before.
bool plan_undo(const RunRecord& record, Folder& folder, bool repair, UndoPlan& plan,
               std::string& reason);

#endif  // RENUMBER_RECORD_UNDO_PLAN_H_
