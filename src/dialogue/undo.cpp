/*
 * Takes back the renames recorded for the current folder. The folder's path leads to the record,
 * plan_undo() sets the record against the folder as it is now, and undo_renames() carries the plan
 * out through a real or a dry runner. Whatever rules the undo out before that ends in
 * cannot_undo(), with its own exit status.
 */
#include "dialogue/undo.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "dialogue/checked_output.h"
#include "dialogue/exit_status.h"
#include "platform/current_folder_view.h"
#include "platform/interruption.h"
#include "platform/record_file.h"
#include "platform/state_folder.h"
#include "renaming/console_runner.h"
#include "renaming/dry_runner.h"
#include "renaming/record_loading.h"
#include "renaming/run_report.h"
#include "renaming/undo_sequence.h"

namespace {

int cannot_undo(const std::string& problem) {
  std::cerr << "renumber: " << problem << '\n';
  return kStatusCannotUndo;
}

}  // namespace

int undo_last_run(bool dry_run) {
  std::string folder;
  std::string reason;
  if (!current_folder_path(folder, reason))
    return cannot_undo("cannot tell the current folder's full path: " + reason);
  RecordFile store(record_file_name(folder));
  CurrentFolderView view;
  const LoadedRecord loaded = load_record(store, folder);
  // No record at all and a record that cannot be used are told apart; only the second has a
  // problem to show.
  if (!loaded.found) return cannot_undo("nothing to undo in this folder");
  if (!loaded.record) return cannot_undo(loaded.problem);
  UndoPlan plan;
  if (!plan_undo(*loaded.record, view, !dry_run, plan, reason))
    return cannot_undo("cannot read the folder: " + reason);
  if (plan.count() == 0) return cannot_undo("nothing to undo in this folder");

  CheckedOutput checked(stdout, stderr);
  std::ostream out(&checked);
  RunReport report(std::cerr);
  ConsoleRunner real(out, report);
  DryRunner dry(out, report);
  // The cast gives both arms one type, so that the reference binds to the chosen runner itself.
  CommandRunner& runner = dry_run ? static_cast<CommandRunner&>(dry) : real;
  if (!dry_run) catch_interruptions();
  if (!undo_renames(*loaded.record, plan, runner)) {
    report.report_interruption();
    end_by_interruption();
  }
  report.report_failures(dry_run);
  bool dropped = true;
  // The record goes only after a real undo without failures; otherwise it stays for another try.
  if (!dry_run && report.failures() == 0 && !store.drop(reason)) {
    std::cerr << "renumber: cannot remove the record '" << store.name() << "': " << reason << '\n';
    dropped = false;
  }
  // A record left behind counts like output that could not be written.
  return exit_status(true, report.failures(), checked.failed() || !dropped);
}
