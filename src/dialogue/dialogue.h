#ifndef RENUMBER_DIALOGUE_DIALOGUE_H_
#define RENUMBER_DIALOGUE_DIALOGUE_H_

#include "dialogue/console.h"
#include "renaming/command_runner.h"

/// How a run's dialogue ended.
enum class DialogueEnd {
  answered,     // every question was answered and every pass went through
  input_ended,  // the input ended first; the caller reports it
  interrupted,  // the runner was interrupted; no question was asked after it
  unreadable,   // the input could not be read; the message is on the error stream
};

/// Asks the questions of one run and has `runner` rename the flat set, when
/// asked for, and then the subtask sets, numbered as one series from 1.
/// A pass renames only once all its questions are answered. A read error is
/// told apart from the end of the input when `console.in` throws it as
/// UnreadableInput (see CheckedInput).
DialogueEnd run_dialogue(const Console& console, CommandRunner& runner);

#endif  // RENUMBER_DIALOGUE_DIALOGUE_H_
