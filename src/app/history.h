#ifndef RENUMBER_APP_HISTORY_H_
#define RENUMBER_APP_HISTORY_H_

#include "app/session.h"

/// --history: shows the folder's recorded runs, newest first, one line
/// each, the one that the next --undo takes back marked. Takes no lock and
/// writes nothing. Gives the exit status: 0, unless the records or the
/// folder cannot be read, or standard output cannot be written.
int show_history(Session& session);

#endif  // RENUMBER_APP_HISTORY_H_
