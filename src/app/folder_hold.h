#ifndef RENUMBER_APP_FOLDER_HOLD_H_
#define RENUMBER_APP_FOLDER_HOLD_H_

#include <ostream>

/// Takes the current folder for this run until it ends (see
/// platform/folder_lock.h). False where another run holds it, after saying
/// so on `err`: the run then renames and asks nothing. Where no lock can be
/// had, or one that keeps out only some users' runs, says so once on `err` as
/// a warning, before any question, and returns true: the run goes ahead.
bool hold_folder_for_run(std::ostream& err);

#endif  // RENUMBER_APP_FOLDER_HOLD_H_
