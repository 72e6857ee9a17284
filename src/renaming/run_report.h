#ifndef RENUMBER_RENAMING_RUN_REPORT_H_
#define RENUMBER_RENAMING_RUN_REPORT_H_

#include <cstdint>
#include <ostream>
#include <string>

#include "renaming/command_line.h"

/// Keeps count of the renames of a run and writes its messages to `err`,
/// each one line naming the tool: every rename that failed, the closing
/// count of failures, and where an interrupted run stopped.
class RunReport {
 public:
  explicit RunReport(std::ostream& err) : err_(err) {}

  /// `count` more renames are planned.
  void plan(std::int64_t count) { planned_ += count; }

  /// `line` was carried out (or, in a dry run, checked); when it failed,
  /// `reason` is the system's and the failure is reported at once.
  void record(const command_line& line, bool done, const std::string& reason);

  /// "N of M renames failed", or "... would fail" for a dry run, when any did.
  void report_failures(bool dry_run) const;

  /// How many renames of the run were carried out and which was the last.
  void report_interruption() const;

  std::int64_t failures() const { return failures_; }

 private:
  std::ostream& err_;
  std::int64_t planned_ = 0;
  std::int64_t carried_out_ = 0;
  std::int64_t failures_ = 0;
  command_line last_{};
};

#endif  // RENUMBER_RENAMING_RUN_REPORT_H_
