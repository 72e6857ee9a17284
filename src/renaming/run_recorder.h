#ifndef RENUMBER_RENAMING_RUN_RECORDER_H_
#define RENUMBER_RENAMING_RUN_RECORDER_H_

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "renaming/folder_view.h"
#include "renaming/number_set.h"
#include "renaming/pass_plan.h"
#include "renaming/record_store.h"
#include "renaming/run_record.h"

/// Keeps the record of a real run in `store`, a few writes per run: a pass's
/// answers and the targets already taken before its first rename, each
/// failure as it happens, the end when the run ends. The first pass replaces
/// the folder's old record; a run that ends having renamed nothing puts
/// `previous` back (or none, as before it). Where the record cannot be kept, says so once
/// on `err` and keeps no more, removing the old one where it can, so that
/// no record ever describes a run that was not the last.
///
/// `previous` is the folder's record as read before the run. While the passes
/// have the same answers as its run's, the new record holds the renames that
/// run made as the new run's own, so that an undo takes them back too; and
/// when that run did not finish, they count as done already.
class RunRecorder {
 public:
  RunRecorder(RecordStore& store, FolderView& folder, std::string folder_path,
              std::optional<RunRecord> previous, std::ostream& err)
      : store_(store),
        folder_(folder),
        folder_path_(std::move(folder_path)),
        previous_(std::move(previous)),
        err_(err) {}

  /// A pass of `plan` is about to make its first rename. Returns the
  /// numbers of its renames that count as done already.
  NumberSet begin_pass(const PassPlan& plan);

  /// Whether the pass of `plan`, to begin next, finishes the unfinished run
  /// of the old record, as begin_pass() will find.
  bool finishes(const PassPlan& plan) const;

  /// The rename numbered `number` has been tried: `renamed` when it was
  /// carried out (not failed, nor counted as done already). After failed().
  void ran(std::int64_t number, bool renamed) {
    reached_ = number;
    renamed_ = renamed_ || renamed;
  }
  void failed(std::int64_t number);

  /// The run ends as `end` says.
  void end(RunEnd end);

  /// How many renames counted as done already.
  std::int64_t done_before() const { return done_before_; }

  /// "renumber: N renames had been done by the interrupted run", when any.
  void report_done_before() const;

 private:
  void give_up(const std::string& reason);
  bool taken_targets(const PassPlan& plan, NumberSet& taken, std::string& reason);
  bool put_back_previous();

  RecordStore& store_;
  FolderView& folder_;
  std::string folder_path_;
  std::optional<RunRecord> previous_;
  std::ostream& err_;
  bool started_ = false;
  bool given_up_ = false;
  bool renamed_ = false;   // a rename of this run's was carried out
  bool following_ = true;  // every pass so far had the answers of the last run's
  std::size_t passes_ = 0;
  NumberSet made_;  // in the pass in hand: the targets that the last run made
  Spellings spelled_;  // in the pass in hand: its sources spelt in another case
  std::int64_t reached_ = 0;
  std::int64_t done_before_ = 0;
};

#endif  // RENUMBER_RENAMING_RUN_RECORDER_H_
