#ifndef RENUMBER_QUESTIONS_DIALOGUE_H_
#define RENUMBER_QUESTIONS_DIALOGUE_H_

#include <functional>

#include "questions/answer_source.h"
#include "questions/dialogue_streams.h"
#include "renaming/command_runner.h"
#include "renaming/folder.h"
#include "renaming/pass_plan.h"
#include "renaming/run_config.h"

/// How a run's dialogue ended.
enum class DialogueEnd {
  answered,     // every question was answered and every pass went through
  input_ended,  // the input ended first; the caller reports it
  interrupted,  // the runner was interrupted; no question was asked after it
  unreadable,   // the caller's, for an UnreadableInput that passed through
};

/// Whether the pass of a plan, about to begin, finishes an unfinished run
/// with the same answers, part of whose renames are done already: then its
/// counts are not checked against the folder. Empty where none does.
using RunFinishing = std::function<bool(const PassPlan& plan)>;

/// Asks the questions of one run on `streams`, each answered from `answers`,
/// and has `runner` rename the flat set, when asked for, echoed where
/// `config` says so, then the subtask sets, as one series from 1. A pass
/// renames once all its questions are answered, once `folder`'s listing
/// (Folder::view(), one for the whole run where `folder` is a ListingCache)
/// checks them (warnings on streams.err; at a terminal a count far past the
/// folder is asked about); its sources that are not there are passed over.
/// UnreadableInput passes through; the pass it left open renames nothing.
DialogueEnd run_dialogue(const DialogueStreams& streams, CommandRunner& runner, Folder& folder,
                         AnswerSource answers, const RunConfig& config,
                         const RunFinishing& finishes_a_run);

#endif  // RENUMBER_QUESTIONS_DIALOGUE_H_
