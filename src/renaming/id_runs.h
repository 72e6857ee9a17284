#ifndef RENUMBER_RENAMING_ID_RUNS_H_
#define RENUMBER_RENAMING_ID_RUNS_H_

#include <cstdint>
#include <utility>
#include <vector>

#include "renaming/folder.h"

/// Files' ids by number, held as runs in which each next number's id lies
/// a constant step from the one before: files made one after another get
/// inode numbers such as 1835017, 1835018, ..., so a whole set costs one
/// run. Only the numbers given are known; what at() gives for any other is
/// meaningless, so the caller keeps which numbers there are (a NumberSet).
class IdRuns {
 public:
  using Entry = std::pair<std::int64_t, FileId>;  // a number and its file's id

  /// Adds the id of `number`, which must lie past every number given so far.
  void append(std::int64_t number, FileId id);
  /// Adds every entry of `ascending` (by number, each number once, none
  /// given before), in one walk over the runs.
  void merge(const std::vector<Entry>& ascending);

  /// The id given for `number`.
  FileId at(std::int64_t number) const;
  bool empty() const { return runs_.empty(); }
  void clear() { runs_.clear(); }
  std::size_t runs() const { return runs_.size(); }

  bool operator==(const IdRuns& other) const;

 private:
  struct Run {
    std::int64_t first;  // numbers first .. last
    std::int64_t last;
    FileId id;           // of `first`
    std::uint64_t step;  // from each number's id to the next's, modulo 2^64
    FileId id_at(std::int64_t number) const {
      return id + static_cast<std::uint64_t>(number - first) * step;
    }
  };
  // Adds `run`, past every run so far, joining it to the last where one
  // step carries that one's ids on into it.
  void put(const Run& run);

  std::vector<Run> runs_;
};

#endif  // RENUMBER_RENAMING_ID_RUNS_H_
