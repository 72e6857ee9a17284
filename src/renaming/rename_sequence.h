#ifndef RENUMBER_RENAMING_RENAME_SEQUENCE_H_
#define RENUMBER_RENAMING_RENAME_SEQUENCE_H_

#include <cstdint>
#include <vector>

#include "renaming/command_runner.h"
#include "renaming/folder_view.h"
#include "renaming/run_config.h"

// With `files` (not null), the listing of the pass, each run of renames whose sources
// are not there (and that do not count as done) is passed over in one step,
// by CommandRunner::pass_over(), and takes its numbers all the same; in a
// subtask pass each of its lines is shown first where the runner shows
// them. Without, every rename is sent to the runner.

/// Renames 01.txt .. `num_of_data` of the flat set in order, numbering from
/// `next_no`, each named with `config`'s width and echoed before it runs
/// where its flat_echo says so; `mode` is the answered target mode. A count
/// below 1 renames nothing. Returns false when the runner was interrupted,
/// after the command in hand; one interrupted while its line is echoed is
/// not run.
bool rename_flat(std::int32_t mode, std::int32_t num_of_data, std::int64_t& next_no,
                 CommandRunner& runner, const FolderView* files, const RunConfig& config);

/// Renames the subtask sets, subtask by subtask and file by file, named with
/// `config`'s width, echoing each line before it runs. `data_no[s - 1]` is the file count of subtask s;
/// a count below 1 contributes nothing and takes no number. Returns false
/// when the runner was interrupted, after the command in hand; one
/// interrupted while its line is echoed is not run.
bool rename_subtasks(std::int32_t mode, const std::vector<std::int32_t>& data_no,
                     std::int64_t& next_no, CommandRunner& runner, const FolderView* files,
                     const RunConfig& config);

#endif  // RENUMBER_RENAMING_RENAME_SEQUENCE_H_
