#ifndef RENUMBER_APP_RUN_H_
#define RENUMBER_APP_RUN_H_

#include "app/session.h"
#include "questions/dialogue.h"
#include "record/run_record.h"

/// How the record keeps a run whose dialogue ended as `end`.
RunEnd run_end(DialogueEnd end);

/// Renumbers the current folder's data files after the dialogue, keeping
/// the run's record (reading it only in a dry run). With --auto the counts
/// come from the folder, or, where its latest record is an unfinished run,
/// that run's answers finish it. Returns the exit status; ends by the
/// signal when interrupted.
int run_in_folder(Session& session);

#endif  // RENUMBER_APP_RUN_H_
