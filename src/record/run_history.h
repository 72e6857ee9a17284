#ifndef RENUMBER_RECORD_RUN_HISTORY_H_
#define RENUMBER_RECORD_RUN_HISTORY_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/record_store.h"
#include "record/run_record.h"
#include "renaming/folder.h"

/// One run of a folder's history, as the undo would see it now.
struct RecordedRun {
  std::string file;                  // its record, as messages name it
  std::optional<std::int64_t> time;  // when it began, else when its record was last written
  std::optional<RunRecord> record;   // none: the record cannot be used, `problem` says why
  std::string problem;               // without the file's name
  std::int64_t renamed = 0;  // the files it renamed: as it said, else as the folder shows
  std::int64_t left = 0;     // of them, those an undo would take back now
  std::int64_t back = 0;     // of them, those back under their old names already
  bool next_undo = false;    // the run that the next --undo takes back
};

/// The folder's recorded runs in `store`, newest first, each record judged
/// as an undo judges the latest (latest_record.h) and its renames counted
/// by the undo's plan of it (plan_undo(), nothing repaired, nothing moved).
/// The next undo is the newest usable run with something to take back,
/// unless an unusable record, or a run an undo took back whole, comes
/// before. False, with the problem (no tool name, no line end), where the
/// store cannot be listed or the folder cannot be read.
bool read_history(RecordStore& store, Folder& folder, std::string_view path,
                  std::string_view identity, std::string_view identity_problem,
                  std::vector<RecordedRun>& runs, std::string& problem);

/// The line that shows `run`, without a line end: the mark of the next
/// undo ("*", else a blank), `when` (the run's time as shown), the count
/// of files renamed, the answers and how it ended, such as
/// "* 2026-12-21 07:30:00  renamed 5  answers 0 0 2 0 2 2 1  finished".
std::string history_line(const RecordedRun& run, std::string_view when);

/// The latest of the records kept of another folder that stood at `path`:
/// records that name `path` and an identity other than `identity`. None
/// where `identity` is unknown, or the store holds no such record.
std::optional<std::string> other_folders_record(RecordStore& store, std::string_view path,
                                                std::string_view identity);

#endif  // RENUMBER_RECORD_RUN_HISTORY_H_
