#ifndef RENUMBER_APP_UNDO_H_
#define RENUMBER_APP_UNDO_H_

#include "app/session.h"

/// Takes back the current folder's latest recorded run not taken back yet,
/// as --undo asks: renames each file that the run renamed back to its old
/// name, last first, never replacing an entry, and echoes each as "ren NEW
/// OLD"; names each file that is under neither name. Drops the record when
/// all are back, so that the next undo takes the run before; keeps it when
/// some were refused or missing or the undo was interrupted, so that --undo
/// again goes on. A record made in another folder at this path is refused.
/// A dry run shows the renames and the ones that would fail, and changes
/// nothing. Gives the exit status, unless an interruption ends the process.
int undo_last_run(Session& session);

#endif  // RENUMBER_APP_UNDO_H_
