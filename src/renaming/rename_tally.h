#ifndef RENUMBER_RENAMING_RENAME_TALLY_H_
#define RENUMBER_RENAMING_RENAME_TALLY_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "renaming/command_line.h"

/// Keeps count of the renames of a run (or an undo) and writes its messages
/// to `err`, each one line naming the tool: every rename that failed, and
/// the line that closes the run, saying what it did. RealRunner and
/// DryRunner count into it; the run's end reads it for the closing line.
class RenameTally {
 public:
  explicit RenameTally(std::ostream& err) : err_(err) {}

  /// `count` more renames are planned.
  void plan(std::int64_t count) { planned_ += count; }

  /// `line` was carried out (or, in a dry run, checked); when it failed,
  /// `reason` is the system's and the failure is reported at once.
  void tried(const command_line& line, bool done, const std::string& reason);

  /// `count` renames in a row, `first` to `last`, were not made, their
  /// sources not being there: failures, reported at once in one line, such as
  /// "13.txt to 1000000.txt are not there: 999988 renames not made".
  void not_there(const command_line& first, const command_line& last, std::int64_t count);

  /// An undo cannot put back the file of `line` (a rename of the run's),
  /// which is under neither of its names now: a failure, reported at once as
  /// "cannot put back '02.txt': '.2.in' is not there", or, where the new name
  /// holds `other_file`, "... '.2.in' holds another file".
  void name_missing(const command_line& line, bool other_file = false);
  /// `count` more such files, reported in one line when there are any.
  void count_missing(std::int64_t count);

  /// After a run that went through: "N of M renames failed", when any did.
  void report_failures() const;

  /// After a dry run, always: "dry run: N renames planned, M would fail;
  /// nothing was renamed".
  void report_dry_run() const;

  /// After a run that ended early, the line that says why (`why`, such as
  /// "input ended before every question was answered") and what was
  /// renamed: "; 3 renames were done, 0 failed" or "; nothing was renamed".
  /// A dry run says report_dry_early_end() instead.
  void report_early_end(const std::string& why) const;

  /// After a dry run that ended early, the line that says why and what the
  /// real run would have renamed by then: "; 3 renames would have been
  /// done, 1 would have failed" or "; nothing would have been renamed".
  void report_dry_early_end(const std::string& why) const;

  /// How many renames of the run were carried out and which was the last.
  void report_interruption() const;

  /// Room for the line of interruption_line(), its NUL included.
  static constexpr std::size_t kInterruptionLineCapacity = 256;

  /// Composes the line of report_interruption(), line end included, into
  /// `text`; returns its length. Fits kInterruptionLineCapacity.
  std::size_t interruption_line(char* text, std::size_t capacity) const;

  /// Renames that failed.
  std::int64_t failures() const { return failures_; }

 private:
  // `count` renames that were not made, reported already.
  void count_failed(std::int64_t count) {
    carried_out_ += count;
    failures_ += count;
  }

  std::ostream& err_;
  std::int64_t planned_ = 0;
  std::int64_t carried_out_ = 0;
  std::int64_t failures_ = 0;
  command_line last_{};
};

#endif  // RENUMBER_RENAMING_RENAME_TALLY_H_
