#ifndef RENUMBER_RECORD_RUN_PROGRESS_H_
#define RENUMBER_RECORD_RUN_PROGRESS_H_

#include <cstdint>

#include "record/run_record.h"
#include "renaming/folder.h"

// How far a recorded run got and which of its renames it made: the one rule
// that the undo, a rerun that finishes the run, and --auto all go by.

/// Whether rename `number` of `pass` was the run's to make: its source was
/// there as the pass began and its target was not (or it was made all the
/// same, see PassRecord::made), and it did not fail. Records of older
/// versions do not say which sources were there: each counts as there.
bool own_rename(const PassRecord& pass, std::int64_t number);

/// Whether the run said how far it got, and made rename `number` of `pass`
/// on its way.
bool said_it_made(const RunRecord& record, const PassRecord& pass, std::int64_t number);

/// What the folder holds now of one rename of a recorded run.
struct NamesNow {
  bool source = false;    // its old name is there
  bool target = false;    // its new name is there
  bool one_file = false;  // both are, as one file: cut short between link and removal
  FileId target_id = 0;   // the new name's file; 0: unknown
};

/// What became of one rename of a recorded run.
enum class Outcome {
  not_its,     // not the run's to make (taken as its pass began, failed), or not there
  not_made,    // its old name is there and its new one is not: never made, or taken back
  made,        // its new name holds the file the run renamed: to be taken back
  split,       // both names, one file: to be put back under the old name
  other_file,  // its new name holds a file that the run did not put there (its source was
               // not there, the run did not get that far, the file is another): never moved
  gone,        // the run made it, and its new name is gone: it cannot be put back
};

/// The outcome of rename `number` of `pass`, a pass of `record`, given what
/// the folder holds of it now. A run killed before it said how far it got
/// got past every rename below `reach`: the highest number that this finds
/// made or split with `reach` 0. Where the file system gives ids, the new
/// name is the run's only if it holds the source's file; where it gives
/// none, an old name still there as another file tells that the run did not
/// get there, unless it is known to have.
Outcome outcome_of(const RunRecord& record, const PassRecord& pass, std::int64_t number,
                   const NamesNow& now, std::int64_t reach);

#endif  // RENUMBER_RECORD_RUN_PROGRESS_H_
