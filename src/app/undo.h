#ifndef RENUMBER_APP_UNDO_H_
#define RENUMBER_APP_UNDO_H_

#include "app/session.h"

/// --undo: takes back the folder's latest run not taken back yet, last rename
/// first, and drops its record once every file is back (so that the next
/// undo takes the run before). Gives the exit status, unless an interruption
/// ends the process.
int undo_last_run(Session& session);

#endif  // RENUMBER_APP_UNDO_H_
