#ifndef RENUMBER_RECORD_UNDO_SEQUENCE_H_
#define RENUMBER_RECORD_UNDO_SEQUENCE_H_

#include <ostream>
#include <set>
#include <string>

#include "record/run_record.h"
#include "record/undo_plan.h"
#include "renaming/command_runner.h"
#include "renaming/rename_tally.h"

/// Echoes and runs each rename of `plan` backwards ("ren .2.in
/// subtask1_02.txt"), the last pass first, as one pass of `runner`, which
/// reports the ones that fail; an old name spelt in another case gets the
/// spelling that the record keeps. A new name that, where `folder` gives
/// ids, holds another file than the run's by the time its turn comes (moved
/// or written over it since the plan) is not renamed, and is a failure in
/// `tally`. False when the runner was interrupted, after the command in hand;
/// one interrupted while its line is echoed is not run.
bool undo_renames(const RunRecord& record, const UndoPlan& plan, Folder& folder,
                  CommandRunner& runner, RenameTally& tally);

/// Records in `tally`, as failures, the files of `plan` that cannot be put
/// back: the first ten named ("cannot put back '02.txt': '.2.in' is not
/// there"), the rest counted in one line.
void report_missing(const RunRecord& record, const UndoPlan& plan, RenameTally& tally);

/// Says in one line on `err`, when there are any, which new names of `plan`
/// hold files that the run did not put there and are left as they are: the
/// first three named, the rest counted. Names in `said`, told of already by
/// this undo, are left out; those told of now are added.
void report_others(const RunRecord& record, const UndoPlan& plan, std::ostream& err,
                   std::set<std::string>& said);

/// Where other files hold old names of `plan` (an undo would fail on each),
/// says so on `err` in two lines: how many, the first three named, and the
/// way out. False when none is taken.
bool report_blocked(const RunRecord& record, const UndoPlan& plan, std::ostream& err);

#endif  // RENUMBER_RECORD_UNDO_SEQUENCE_H_
