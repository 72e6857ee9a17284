#ifndef RENUMBER_DIALOGUE_DIALOGUE_H_
#define RENUMBER_DIALOGUE_DIALOGUE_H_

#include "dialogue/console.h"
#include "renaming/command_runner.h"

/// Asks the questions of one run and has `runner` rename the flat set, when
/// asked for, and then the subtask sets, numbered as one series from 1.
/// A pass renames only once all its questions are answered. Returns false
/// when the input ended first; the message is written to the error stream.
bool run_dialogue(const Console& console, CommandRunner& runner);

#endif  // RENUMBER_DIALOGUE_DIALOGUE_H_
