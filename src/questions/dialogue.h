#ifndef RENUMBER_QUESTIONS_DIALOGUE_H_
#define RENUMBER_QUESTIONS_DIALOGUE_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "questions/console.h"
#include "renaming/folder.h"
#include "renaming/command_runner.h"

/// How a run's dialogue ended.
enum class DialogueEnd {
  answered,     // every question was answered and every pass went through
  input_ended,  // the input ended first; the caller reports it
  interrupted,  // the runner was interrupted; no question was asked after it
  unreadable,   // the input could not be read (UnreadableInput); the caller reports it
  no_counts,    // the folder gave no counts; nothing was asked or renamed
};

/// Asks the questions of one run and has `runner` rename the flat set, when
/// asked for, and then the subtask sets, numbered as one series from 1.
/// A pass renames only once all its questions are answered, and once the
/// answers have been checked against `folder`, each disagreement warned
/// about on the error stream. A read error that `console.in` throws as
/// UnreadableInput (see CheckedInput) passes through; the pass whose
/// questions it left open renames nothing.
///
/// With `auto_answers`, the folder is listed first, and it answers every
/// question but the mode questions itself, each shown with its answer and a
/// line end as if typed. Where its data files do not make runs without a gap,
/// or it holds none, nothing is asked: the error stream says why, naming the
/// first ten entries at fault, and the dialogue ends with no_counts.
///
/// With `given`, every answer, the mode questions' too, is taken from it in
/// turn instead, shown as if typed, and the folder is not listed; an empty
/// one stands for a question that is asked. It must hold as many as the
/// questions that its answers ask.
DialogueEnd run_dialogue(const Console& console, CommandRunner& runner, Folder& folder,
                         bool auto_answers,
                         const std::vector<std::optional<std::int32_t>>* given = nullptr);

#endif  // RENUMBER_QUESTIONS_DIALOGUE_H_
