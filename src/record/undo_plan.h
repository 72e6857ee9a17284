#ifndef RENUMBER_RECORD_UNDO_PLAN_H_
#define RENUMBER_RECORD_UNDO_PLAN_H_

#include <cstdint>
#include <string>
#include <vector>

#include "record/run_record.h"
#include "renaming/folder.h"
#include "renaming/number_set.h"

/// The renames of a recorded run that an undo takes back, as the folder
/// stands now, by the outcome of each (run_progress.h): per pass, last
/// first, those made, and of them those whose old name another file holds
/// now; the ones the run made that are under neither name now (their new
/// name gone, or holding another file where ids tell); and the new names
/// that hold a file the run did not put there, which are never moved.
/// Each is held as runs of numbers, per pass of the record.
struct UndoPlan {
  std::vector<NumberSet> numbers;
  std::vector<NumberSet> missing;
  std::vector<NumberSet> others;
  std::vector<NumberSet> blocked;  // of `numbers`, those whose old name is taken

  std::int64_t repaired = 0;  // renames cut short, put back as they were before
  std::int64_t count() const;
  std::int64_t missing_count() const;
  std::int64_t others_count() const;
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
