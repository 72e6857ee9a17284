#ifndef RENUMBER_APP_EXIT_STATUS_H_
#define RENUMBER_APP_EXIT_STATUS_H_

#include <cstdint>

/// A rename failed, or standard output could not be written.
constexpr int kStatusFailed = 1;
/// The input ended before every question was answered.
constexpr int kStatusInputEnded = 2;
/// The answers could not be read (a read error on standard input, not its
/// end); this status stands alone, whatever else happened.
constexpr int kStatusUnreadable = 4;
/// With --auto, the folder gave no counts: its data files do not make runs
/// without a gap, it holds none, or it cannot be listed. Nothing was renamed.
constexpr int kStatusNoCounts = 5;
/// --undo found nothing to undo in this folder, or a record it cannot use:
/// nothing was renamed.
constexpr int kStatusCannotUndo = 6;
/// Another real run or undo is working in this folder: nothing was asked
/// or renamed.
constexpr int kStatusBusy = 7;
/// A run could not begin its record while an older record of the folder
/// stands, which an undo would take for this run's: nothing was renamed; or
/// a line could not be added to the record begun: the rest was not renamed.
constexpr int kStatusNoRecord = 8;
/// An unknown option or an operand: nothing was asked or renamed.
constexpr int kStatusUsage = 64;

/// The exit status of a run or an undo that went to its end: kStatusFailed
/// and kStatusInputEnded add up; kStatusUnreadable stands alone.
inline int exit_status(bool all_answered, bool input_unreadable, std::int64_t failed_renames,
                       bool output_failed) {
  if (input_unreadable) return kStatusUnreadable;
  return (failed_renames > 0 || output_failed ? kStatusFailed : 0) |
         (all_answered ? 0 : kStatusInputEnded);
}

#endif  // RENUMBER_APP_EXIT_STATUS_H_
