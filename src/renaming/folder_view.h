#ifndef RENUMBER_RENAMING_FOLDER_VIEW_H_
#define RENUMBER_RENAMING_FOLDER_VIEW_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "renaming/folder.h"
#include "renaming/id_runs.h"
#include "renaming/names.h"
#include "renaming/number_set.h"
#include "renaming/pass_plan.h"

/// What one listing of the folder tells of the names a run looks for: the
/// targets (".7.in", ".7.out") and the data files written as the tool
/// writes them ("01.txt", "subtask2_01.txt"), with their files' ids, held
/// as runs (number_set.h, id_runs.h), so that its size goes with the runs
/// the names make, not with the files, whatever order they are listed in.
/// Every other name is passed over but, where kept, one that may be a data
/// file spelt in another case ("02.TXT"), kept whole.
class FolderView {
 public:
  explicit FolderView(bool keep_spellings = true) : keep_spellings_(keep_spellings) {}

  /// Lists `folder` into the view, in place of what it held; false, with
  /// the system's reason, when the folder cannot be read.
  bool list(Folder& folder, std::string& reason);
  /// The same a name at a time: clear(), add() each, finish().
  void clear();
  void add(std::string_view name, FileId id);
  void finish();

  /// The numbers of `plan`'s targets that are there.
  NumberSet targets(const PassPlan& plan) const;
  /// The id of the file at `plan`'s target `number`, one of targets(plan).
  FileId target_id(const PassPlan& plan, std::int64_t number) const;
  /// The numbers of `plan`'s renames whose source is there (by its own
  /// spelling).
  NumberSet sources(const PassPlan& plan) const;
  /// Calls visit(number, id) for each of sources(plan), ascending.
  void each_source(const PassPlan& plan,
                   const std::function<void(std::int64_t, FileId)>& visit) const;
  /// Calls visit(name) for each name kept in another case.
  void each_spelling(const std::function<void(std::string_view)>& visit) const;
  /// Calls visit(name, id) for each name the view holds, composed anew.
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
  static std::int64_t subtask_key(std::int64_t subtask_no, std::int64_t file_no) {
    return subtask_no * DataName::kPastRange + file_no;
  }
  const Gathered& targets_of(const PassPlan& plan) const {
    return plan.mode() == 0 ? in_ : out_;
  }
  // Calls visit(key, number) for each run of `plan`'s sources there: the
  // first key, the first number and the run's length.
  void each_source_run(const PassPlan& plan,
                       const std::function<void(std::int64_t, std::int64_t, std::int64_t)>& visit) const;

  bool keep_spellings_;
  Gathered in_;        // ".N.in" by N
  Gathered out_;       // ".N.out" by N
  Gathered flat_;      // "NN.txt" by its file number
  Gathered subtasks_;  // "subtaskS_NN.txt" by subtask_key()
  std::vector<std::string> spellings_;
};

#endif  // RENUMBER_RENAMING_FOLDER_VIEW_H_
