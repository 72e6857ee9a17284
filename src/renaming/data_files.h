#ifndef RENUMBER_RENAMING_DATA_FILES_H_
#define RENUMBER_RENAMING_DATA_FILES_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "renaming/folder.h"
#include "renaming/found_counts.h"
#include "renaming/number_set.h"

/// The data files that one listing of a folder holds, set by set (0 the
/// flat set, then each subtask): which of each set's files a rename of its
/// tool's own name finds, and the names that look like one of them written
/// another way ("1.txt", "01.TXT"). Where the system finds a name whatever
/// its case, as one look-up tells, a name in another case is its file's.
/// Costs what the folder holds, whatever the counts asked of it.
class DataFiles {
 public:
  /// Lists `folder`. False, with the system's reason, when it cannot be read.
  bool list(Folder& folder, std::string& reason);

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

 private:
  std::map<std::int64_t, NumberSet> files_;
  std::vector<Misfit> others_;  // the names written another way, by place
};

#endif  // RENUMBER_RENAMING_DATA_FILES_H_
