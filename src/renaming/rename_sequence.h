#ifndef RENUMBER_RENAMING_RENAME_SEQUENCE_H_
#define RENUMBER_RENAMING_RENAME_SEQUENCE_H_

#include <cstdint>
#include <vector>

#include "renaming/command_runner.h"
#include "renaming/folder_view.h"
#include "renaming/run_config.h"

// With `files`, the pass's listing, each run of renames whose sources are
// not there (and that do not count as done) is passed over in one step, by
// CommandRunner::pass_over(), and takes its numbers all the same; null: every
// rename is sent to the runner. A run of them is shown line by line first
// where the pass echoes its lines and the runner shows those passed over.

/// Renames 01.txt .. `num_of_data` of the flat set in order, numbering from
/// `next_no` (`mode` is the answered target mode), echoing each line before
/// it runs where `config` says so. A count below 1 renames nothing. False
/// when the runner was interrupted, after the command in hand; one
/// interrupted while its line is echoed is not run.
bool rename_flat(std::int32_t mode, std::int32_t num_of_data, std::int64_t& next_no,
                 CommandRunner& runner, const FolderView* files, const RunConfig& config);

/// Renames the subtask sets, subtask by subtask and file by file, echoing
/// each line before it runs; `data_no[s - 1]` is the file count of subtask s,
/// and a count below 1 takes no number. Returns as rename_flat() does.
bool rename_subtasks(std::int32_t mode, const std::vector<std::int32_t>& data_no,
                     std::int64_t& next_no, CommandRunner& runner, const FolderView* files);

#endif  // RENUMBER_RENAMING_RENAME_SEQUENCE_H_
