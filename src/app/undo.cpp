#include "app/undo.h"

#include <ostream>
#include <set>
#include <string>

#include "app/exit_status.h"
#include "record/undo_sequence.h"

namespace {

int cannot_undo(std::ostream& err, const std::string& problem) {
  err << "renumber: " << problem << '\n';
  return kStatusCannotUndo;
}

// Before a record is dropped, the renames back that it stood for go to disk:
// a power cut would otherwise leave a file under its new name and no record
// to take it back by, or an older record taken for its run.
bool flush_before_drop(Session& session, std::string& problem) {
  std::string reason;
  if (session.folder().sync(reason)) return true;
  problem = "cannot flush the folder '" + session.folder_path() + "': " + reason;
  return false;
}

// The latest record's run was taken back by an undo that could not remove
// the record: that undo is finished now, and no other run is taken back.
int drop_taken_back(Session& session) {
  RecordStore& store = session.store();
  std::ostream& err = session.err();
  std::string reason;
  if (session.config().dry_run) {
    err << "renumber: the run of the record '" << store.name()
        << "' is taken back already; --undo removes the record\n";
    return 0;
  }
  const std::string name = store.name();
  if (!flush_before_drop(session, reason)) return cannot_undo(err, reason);
  if (!store.drop(reason))
    return cannot_undo(err, "cannot remove the record '" + name + "': " + reason);
  err << "renumber: the run of the record '" << name
      << "' was taken back already; the record is removed\n";
  return 0;
}

}  // namespace

int undo_last_run(Session& session) {
  std::ostream& err = session.err();
  const bool dry_run = session.config().dry_run;
  if (session.folder_path().empty())
    return cannot_undo(err, "cannot tell the current folder's full path: " +
                                session.path_problem());
  RecordStore& store = session.store();
  std::string reason;
  UndoPlan plan;
  std::set<std::string> said;  // names that this undo left alone, told once
  // A record whose run left nothing to take back (killed before its first
  // rename was done, say) is dropped, and the one before it taken.
  for (;;) {
    const LatestRecord& loaded = session.latest();
    if (!loaded.found())
      return cannot_undo(err, "nothing to undo in this folder" + session.other_records_hint());
    if (!loaded.record) return cannot_undo(err, loaded.problem);
    // Repaired only once the record says that an undo has begun.
    if (!plan_undo(*loaded.record, session.folder(), false, plan, reason))
      return cannot_undo(err, "cannot read the current folder: " + reason);
    if (!plan.empty()) break;
    // What others put where the run's files would be is said, not moved.
    report_others(*loaded.record, plan, err, said);
    if (loaded.record->undo_begun) return drop_taken_back(session);
    if (dry_run) return cannot_undo(err, "nothing to undo in the latest record of this folder");
    if (!flush_before_drop(session, reason)) return cannot_undo(err, reason);
    if (!store.drop(reason))
      return cannot_undo(err, "cannot remove the record '" + store.name() + "': " + reason);
    session.reread_latest();
  }

  const RunRecord& record = *session.latest().record;
  // Looked at first: an undo that would fail on file after file renames none.
  if (report_blocked(record, plan, err)) return exit_status(true, false, 1, session.output_failed());
  if (!dry_run && !record.undo_begun &&
      !store.add_to_latest(session.latest().length, undo_mark(), reason))
    return cannot_undo(err, "cannot write to the record '" + store.name() + "': " + reason +
                                "; nothing was taken back");
  if (!dry_run && plan.repaired > 0 && !plan_undo(record, session.folder(), true, plan, reason))
    return cannot_undo(err, "cannot read the current folder: " + reason);
  RenameTally& tally = session.tally();
  session.catch_interruptions();
  if (!undo_renames(record, plan, session.folder(), session.runner(), tally))
    session.end_interrupted();
  report_others(record, plan, err, said);
  report_missing(record, plan, tally);
  if (dry_run)
    tally.report_dry_run();
  else
    tally.report_failures();
  // A file whose new name is gone can never be put back: once the rest are,
  // the run is done with. One whose old name is taken keeps the record, for
  // an undo again once the way is clear.
  const bool all_back = tally.failures() == plan.missing_count();
  bool dropped = true;
  if (!dry_run && all_back && !flush_before_drop(session, reason)) {
    err << "renumber: " << reason << '\n';
    dropped = false;
  } else if (!dry_run && all_back && !store.drop(reason)) {
    err << "renumber: cannot remove the record '" << store.name() << "': " << reason << '\n';
    dropped = false;
  } else if (!dry_run && all_back && plan.missing_count() > 0) {
    err << "renumber: the run is taken back but for the files that are gone; the next --undo "
           "takes back the run before it\n";
  }
  return exit_status(true, false, tally.failures(), session.output_failed() || !dropped);
}
