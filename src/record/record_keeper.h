#ifndef RENUMBER_RECORD_RECORD_KEEPER_H_
#define RENUMBER_RECORD_RECORD_KEEPER_H_

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "renaming/folder.h"
#include "renaming/folder_view.h"
#include "renaming/number_set.h"
#include "renaming/pass_plan.h"
#include "record/record_store.h"
#include "record/run_record.h"

/// Keeps the record of a real run in `store`: begun before the run's first
/// rename of its own (a run that renames nothing keeps none), each pass added
/// before its first rename. Where it cannot be kept, says so once on `err`;
/// where an undo would then take an older record for this run's, renames stop
/// (refused()). While the passes repeat the unfinished run of the settings'
/// `previous`, the renames it made count as done and stay that run's to undo.
class RecordKeeper {
 public:
  /// What the record is kept with, fixed for the run.
  struct Settings {
    /// The current folder's full path; empty where unknown, and then no
    /// record is kept.
    std::string folder_path;
    std::string identity;
    /// The folder's latest record, where it is the user's own and this folder's.
    std::optional<RunRecord> previous;
    /// When the run began, in seconds since the epoch; the record says so.
    std::optional<std::int64_t> began;
    /// Writes nothing and says nothing, for a dry run: it only tells which
    /// renames count as done.
    bool read_only;
    /// Where not empty, the store cannot keep this folder's records (it says
    /// why, naming the file): the run keeps none, and says so once as its
    /// first pass begins.
    std::string unusable;
    /// A record of this folder stands, though not as `previous` (not the
    /// user's own, garbled, another folder's): as with `previous`, a record
    /// that cannot be begun over it renames nothing, since once it is gone an
    /// undo would take the one before for this run's.
    bool over_a_record;
  };

  RecordKeeper(RecordStore& store, Folder& folder, Settings settings, std::ostream& err)
      : store_(store),
        folder_(folder),
        folder_path_(std::move(settings.folder_path)),
        identity_(std::move(settings.identity)),
        previous_(std::move(settings.previous)),
        err_(err),
        unusable_(std::move(settings.unusable)),
        read_only_(settings.read_only),
        over_a_record_(settings.over_a_record),
        began_(settings.began) {}

  /// A pass of `plan` begins: lists the targets already taken. Returns the
  /// numbers of its renames that count as done already.
  NumberSet begin_pass(const PassPlan& plan);

  /// Whether the pass of `plan`, to begin next, finishes the unfinished run
  /// of the old record, as begin_pass() will find.
  bool finishes(const PassPlan& plan) const;

  /// A rename of the pass in hand that does not count as done is about to be
  /// made: the record's lines not yet written go first. False when the run
  /// must rename nothing more (see refused()).
  bool may_rename() {
    return lines_.size() == written_ && ids_lines_.size() == ids_written_ ? !refused_
                                                                          : write_pending();
  }

  /// What became of a rename of the pass in hand.
  enum class Tried { renamed, failed, done_before };

  /// The rename numbered `number` was made, failed (and is recorded so), or
  /// counted as done already; the run got that far.
  void ran(std::int64_t number, Tried tried) {
    reached_ = number;
    if (tried == Tried::failed)
      failed(number);
    else if (tried == Tried::renamed && (!renamed_ || unforeseen(number)))
      renamed_one(number);
  }

  /// The renames numbered `first` to `last` were passed over, their sources
  /// not being there as the walk found: none was made. Each whose source the
  /// pass's listing found all the same is recorded as failed; the run got
  /// that far. Costs what the listing holds, not the count.
  void passed_over(std::int64_t first, std::int64_t last) {
    reached_ = last;
    if (pass_.sources) pass_.sources->each_in(first, last, [this](std::int64_t n) { failed(n); });
  }

  /// The pass in hand has ended. Where the run has renamed nothing of its
  /// own yet, its record is dropped again, to be begun anew before a later
  /// pass's first rename.
  void end_pass();

  /// The run ends as `end` says: where it renamed something, the folder is
  /// flushed first, and the record keeps no end where that fails.
  void end(RunEnd end);

  /// Whether the run had to stop: before its first rename, its record could
  /// not be begun (or the store not be used, or the folder not be listed)
  /// while an older record of the folder stands; once begun, a line could
  /// not be added to it.
  bool refused() const { return refused_; }
  /// The line that says so, and the way out.
  void report_refusal() const;

  /// "renumber: N renames had been done by the interrupted run", when any.
  void report_done_before() const;

 private:
  void give_up(const std::string& reason);
  // "renumber: cannot keep the record of this run in 'FILE': REASON", no line end.
  void say_cannot_keep() const;
  // Whether pass `index`, of `plan`, and every pass before it have the
  // answers of the unfinished run of previous_.
  bool repeats_unfinished(std::size_t index, const PassPlan& plan) const;
  bool write_pending();
  // Lets go of the lines held, written or not.
  void forget_lines();
  // Writes the lines not yet written, beginning the record with the first
  // where it is not begun, the last piece `durable`; false, with the
  // reason, where a piece is refused.
  bool write_lines(bool durable, std::string& reason);
  // The lines in hand are on disk.
  void note_written();
  void renamed_one(std::int64_t number);
  void failed(std::int64_t number);
  // The pass's targets in the folder; its sources, their ids and spellings
  // go into pass_.
  bool list_pass(const PassPlan& plan, NumberSet& targets, std::string& reason);
  void note_sources(const PassPlan& plan);
  bool source_listed(std::int64_t number) const {
    return !pass_.sources || pass_.sources->contains(number);
  }
  // Whether the pass's listing did not foresee the rename of `number`.
  bool unforeseen(std::int64_t number) const {
    return pass_.taken.contains(number) || !source_listed(number);
  }

  RecordStore& store_;
  Folder& folder_;
  std::string folder_path_;
  std::string identity_;
  std::optional<RunRecord> previous_;
  std::ostream& err_;
  const std::string unusable_;
  const bool read_only_;
  bool started_ = false;   // the record is begun
  bool tried_ = false;     // it was to be begun or added to
  bool given_up_ = false;
  bool refused_ = false;
  const bool over_a_record_;
  std::string refusal_;    // why the record cannot be kept, once given up or refused
  std::string older_;      // the latest record's file, as the record is begun
  bool renamed_ = false;   // a rename of this run's own was carried out
  bool following_ = true;  // every pass so far had the answers of the unfinished run's
  std::size_t passes_ = 0;
  // The record's lines after its first: those from lines_[written_] on are
  // not yet written; until the run's first rename of its own, those before
  // are kept too, for a record begun anew after one dropped.
  std::string lines_;
  std::size_t written_ = 0;
  // An ids line, one word for every source, that goes before lines_[at]:
  // composed a piece at a time as it is written, never whole.
  struct IdsLine {
    std::size_t at;
    NumberSet sources;
    IdRuns ids;
  };
  static constexpr std::size_t kIdsPiece = 65536;
  std::vector<IdsLine> ids_lines_;  // by `at`; the first ids_written_ are written
  std::size_t ids_written_ = 0;
  FolderView room_;                   // for a listing of the pass's own
  const FolderView* view_ = nullptr;  // the pass's listing
  // The pass in hand, as it began.
  PassRecord pass_{PassPlan(PassPlan::Kind::flat, 0, {}, 1, kFileWidth), {}, {}, {}, {},
                   std::nullopt, {}, {}};
  Spellings spelled_;  // in the pass in hand: its sources spelt in another case
  std::int64_t reached_ = 0;
  std::int64_t done_before_ = 0;
  const std::optional<std::int64_t> began_;
};

#endif  // RENUMBER_RECORD_RECORD_KEEPER_H_
