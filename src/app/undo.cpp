#include "app/undo.h"

#include <ostream>
#include <string>

#include "app/exit_status.h"
#include "platform/console_window.h"
#include "renaming/real_folder.h"
#include "platform/folder_identity.h"
#include "platform/interruption.h"
#include "platform/record_file.h"
#include "platform/state_folder.h"
#include "renaming/console_runner.h"
#include "renaming/dry_runner.h"
#include "record/latest_record.h"
#include "renaming/rename_tally.h"
#include "record/undo_sequence.h"

namespace {

int cannot_undo(std::ostream& err, const std::string& problem) {
  err << "renumber: " << problem << '\n';
  return kStatusCannotUndo;
}

}  // namespace

int undo_last_run(bool dry_run, CheckedOutput& checked, std::ostream& err) {
  std::string folder;
  std::string reason;
  if (!current_folder_path(folder, reason))
    return cannot_undo(err, "cannot tell the current folder's full path: " + reason);
  std::string identity_problem;
  const std::string identity = current_folder_identity(identity_problem);
  RecordFile store(record_file_name(folder));
  RealFolder view;
  LatestRecord loaded;
  UndoPlan plan;
  // A record whose run left nothing to take back (killed before its first
  // rename was done, say) is dropped, and the one before it taken.
  for (;;) {
    loaded = read_latest_record(store, folder, identity, identity_problem);
    if (!loaded.found) return cannot_undo(err, "nothing to undo in this folder");
    if (!loaded.record) return cannot_undo(err, loaded.problem);
    if (!plan_undo(*loaded.record, view, !dry_run, plan, reason))
      return cannot_undo(err, "cannot read the current folder: " + reason);
    if (!plan.empty()) break;
    if (dry_run) return cannot_undo(err, "nothing to undo in the latest record of this folder");
    if (!store.drop(reason))
      return cannot_undo(err, "cannot remove the record '" + store.name() + "': " + reason);
  }

  std::ostream out(&checked);
  RenameTally report(err);
  ConsoleRunner real(out, report);
  DryRunner dry(out, report);
  CommandRunner& runner = dry_run ? static_cast<CommandRunner&>(dry) : real;
  if (!dry_run) catch_interruptions();
  if (!undo_renames(*loaded.record, plan, runner)) {
    report.report_interruption();
    // A window opened for the run keeps the line on the screen until Enter.
    wait_before_closing();
    end_by_interruption();
  }
  report_missing(*loaded.record, plan, report);
  if (dry_run)
    report.report_dry_run();
  else
    report.report_failures();
  bool dropped = true;
  if (!dry_run && report.failures() == 0 && !store.drop(reason)) {
    err << "renumber: cannot remove the record '" << store.name() << "': " << reason << '\n';
    dropped = false;
  }
  return exit_status(true, false, report.failures(), checked.failed() || !dropped);
}
