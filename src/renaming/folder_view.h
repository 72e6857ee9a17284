#ifndef RENUMBER_RENAMING_FOLDER_VIEW_H_
#define RENUMBER_RENAMING_FOLDER_VIEW_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "renaming/folder.h"
#include "renaming/found_counts.h"
#include "renaming/id_runs.h"
#include "renaming/names.h"
#include "renaming/number_set.h"
#include "renaming/pass_plan.h"

/// What one listing of the folder tells of the names a run looks for: the
/// targets (".7.in", ".7.out") and the data files written as the tool
/// writes them ("01.txt", "subtask2_01.txt"), with their files' ids, held
/// as runs (number_set.h, id_runs.h), so that its size goes with the runs
/// the names make, not with the files, whatever order they are listed in.
/// It serves the walk and the count check, set by set (0 the flat set, then
/// each subtask), and the record and the undo, pass by pass. Every other
/// name is passed over but, where kept, one that looks like a data file
/// written another way ("1.txt", "02.TXT"), kept whole.
class FolderView {
 public:
  explicit FolderView(bool keep_others = true) : keep_others_(keep_others) {}

  /// Lists `folder` into the view, in place of what it held, calling `each`
  /// (where given) with every name listed; false, with the system's reason,
  /// when the folder cannot be read. Where the system finds a name whatever
  /// its case, as one look-up tells, a data file's name in another case
  /// whose own is not listed stands for its file (has()).
  bool list(Folder& folder, std::string& reason,
            const std::function<void(std::string_view)>& each = nullptr);
  /// The same a name at a time, without the look-up: clear(), add() each,
  /// finish().
  void clear();
  void add(std::string_view name, FileId id);
  void finish();

  /// Whether file `file_no` of `set` is there.
  bool has(std::int64_t set, std::int64_t file_no) const;
  /// The first file of `set` numbered `file_no` or more that is there.
  std::optional<std::int64_t> next_there(std::int64_t set, std::int64_t file_no) const;
  /// How many of files 1 to `last` of `set` are there.
  std::int64_t count_to(std::int64_t set, std::int64_t last) const;
  /// The names written another way at places of `set` from 1 to `last` whose
  /// own file is not there, by place: Misfit::Why::width or letter_case,
  /// with the tool's own name as `other`.
  std::vector<Misfit> look_alikes(std::int64_t set, std::int64_t last) const;

  /// The numbers of `plan`'s targets that are there.
  NumberSet targets(const PassPlan& plan) const;
  /// The id of the file at `plan`'s target `number`, one of targets(plan).
  FileId target_id(const PassPlan& plan, std::int64_t number) const;
  /// The numbers of `plan`'s renames whose source is there by its own
  /// spelling.
  NumberSet sources(const PassPlan& plan) const;
  /// Calls visit(number, id) for each of sources(plan), ascending.
  void each_source(const PassPlan& plan,
                   const std::function<void(std::int64_t, FileId)>& visit) const;
  /// Calls visit(name) for each name kept that is a data file's in another
  /// case.
  void each_spelling(const std::function<void(std::string_view)>& visit) const;
  /// Calls visit(name, id) for each target and data file's own name the
  /// view holds, composed anew.
  void each(const EntryVisit& visit) const;

 private:
  // Numbers and their ids, gathered in any order: a few thousand at a time
  // are sorted and merged into the runs.
  struct Gathered {
    NumberSet numbers;
    IdRuns ids;
    std::vector<IdRuns::Entry> pending;
    void add(std::int64_t number, FileId id);
    void flush();
    void clear();
  };
  const Gathered& files_of(std::int64_t set) const { return set == 0 ? flat_ : subtasks_; }
  const Gathered& targets_of(const PassPlan& plan) const {
    return plan.target() == TargetKind::in ? in_ : out_;
  }
  // Calls visit(place, number, length) for each run of `plan`'s sources
  // there: its first place, its first number and its length.
  void each_source_run(const PassPlan& plan,
                       const std::function<void(std::int64_t, std::int64_t, std::int64_t)>& visit) const;
  // The names in another case whose own is not listed stand for their
  // files where `folder` finds a name whatever its case.
  void settle_case(Folder& folder);

  bool keep_others_;
  Gathered in_;        // ".N.in" by N
  Gathered out_;       // ".N.out" by N
  Gathered flat_;      // "NN.txt" by its file number
  Gathered subtasks_;  // "subtaskS_NN.txt" by data_place()
  std::vector<Misfit> others_;  // the names written another way, by place
  NumberSet in_case_;  // the places of the names in another case that stand for their files
};

#endif  // RENUMBER_RENAMING_FOLDER_VIEW_H_
