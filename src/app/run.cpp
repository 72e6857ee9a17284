#include "app/run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/auto_counts.h"
#include "app/exit_status.h"
#include "console/interruption_line.h"
#include "console/left_answers.h"
#include "platform/folder_listing.h"
#include "platform/terminal.h"
#include "record/finishing_answers.h"
#include "record/record_keeper.h"
#include "record/record_keeping_runner.h"
#include "renaming/listing_cache.h"

namespace {

void announce(const FinishingAnswers& finishing, std::ostream& err) {
  err << "renumber: --auto finishes the interrupted run in this folder with its answers:";
  for (const GivenAnswer& answer : finishing.answers) {
    if (!answer) break;
    err << ' ' << *answer;
  }
  if (finishing.counted) err << "; its subtask sets are counted in the folder";
  err << '\n';
}

// A run stopped before its subtask pass, in a folder that holds no subtask
// set: their mode is answered, as --auto answers it where it counts none.
void answer_absent_subtasks_mode(FinishingAnswers& finishing) {
  std::vector<GivenAnswer>& answers = finishing.answers;
  const std::size_t size = answers.size();
  if (finishing.counted && size >= 2 && answers[size - 1] == 0 && !answers[size - 2])
    answers[size - 2] = 0;
}

// The dialogue's end, with the reason where the answers could not be read.
DialogueEnd converse(Session& session, CommandRunner& runner, Folder& folder,
                     AnswerSource answers, const RunFinishing& finishes_a_run,
                     std::string& unreadable) {
  try {
    return run_dialogue(session.dialogue_streams(), runner, folder, std::move(answers),
                        session.config(), finishes_a_run);
  } catch (const UnreadableInput& error) {
    unreadable = error.what();
    return DialogueEnd::unreadable;
  }
}

// The run's closing line and its exit status. Where the run read its
// answers from the input (`read_input`), what it left unread is warned of.
int close_run(Session& session, DialogueEnd end, const std::string& unreadable,
              bool read_input) {
  const bool dry_run = session.config().dry_run;
  RenameTally& tally = session.tally();
  std::string why;
  if (end == DialogueEnd::answered && read_input)
    warn_of_left_answers(session.answer_input(), session.err());
  if (end == DialogueEnd::input_ended)
    why = "input ended before every question was answered";
  else if (end == DialogueEnd::unreadable)
    why = "cannot read the answers: " + unreadable;
  if (why.empty()) {
    if (!dry_run) tally.report_failures();
  } else if (dry_run) {
    tally.report_dry_early_end(why);
  } else {
    tally.report_early_end(why);
  }
  if (dry_run) tally.report_dry_run();
  return exit_status(end == DialogueEnd::answered, end == DialogueEnd::unreadable,
                     tally.failures(), session.output_failed());
}

// What the run's record is kept with, from the session's folder and its latest
// record.
RecordKeeper::Settings record_settings(Session& session) {
  const LatestRecord& loaded = session.latest();
  const bool unreadable = loaded.state == LatestRecord::State::unreadable;
  // A state folder not the user's own may still hold older records.
  const bool over_a_record =
      loaded.found() && (!unreadable || session.store().may_hold_records());
  return RecordKeeper::Settings{session.folder_path(),
                                session.identity(),
                                loaded.record,
                                session.began(),
                                session.config().dry_run,
                                unreadable ? loaded.store_reason : std::string(),
                                over_a_record};
}

}  // namespace

RunEnd run_end(DialogueEnd end) {
  switch (end) {
    case DialogueEnd::answered:
      return RunEnd::finished;
    case DialogueEnd::interrupted:
      return RunEnd::interrupted;
    case DialogueEnd::input_ended:
    case DialogueEnd::unreadable:
      break;
  }
  return RunEnd::input_ended;
}

int run_in_folder(Session& session) {
  const bool auto_answers = session.config().auto_answers;
  std::ostream& err = session.err();
  const std::optional<RunRecord>& previous = session.latest().record;
  // --auto would find the sets of an unfinished run cut short: it finishes
  // that run with the run's own answers instead.
  std::optional<FinishingAnswers> finishing;
  if (auto_answers && previous)
    finishing = answers_to_finish(*previous, session.folder(), names_are_case_blind());
  // Counting afresh would plan over the half-renamed sets of one it cannot.
  // A record cut before its first pass never renamed anything.
  if (auto_answers && previous && !previous->finished() && !previous->passes.empty() &&
      !finishing) {
    err << "renumber: --auto cannot finish the unfinished run in this folder; type its "
           "answers to finish it, or take it back with --undo\n";
    return kStatusNoCounts;
  }
  if (finishing && !finishing->left) {
    err << "renumber: --auto found nothing left to finish of the interrupted run in this "
           "folder: none of the files it had still to rename is here; nothing was renamed\n";
    return kStatusNoCounts;
  }
  if (finishing) {
    announce(*finishing, err);
    answer_absent_subtasks_mode(*finishing);
  }

  // --auto's one listing also serves the record, while the folder is unchanged.
  ListingCache listing(session.folder());
  RecordKeeper recorder(session.store(), listing, record_settings(session), err);
  RecordKeepingRunner runner(session.runner(), recorder);

  session.catch_interruptions();
  // A question about a count is asked only where the user sees it.
  AnswerSource answers = AnswerSource::typed(is_terminal(StandardStream::input) &&
                                             is_terminal(StandardStream::error));
  // Finished from its record alone, a run reads nothing: an --auto script's
  // modes, meant for a fresh run, are not out of step.
  bool read_input = true;
  if (finishing) {
    read_input = std::any_of(finishing->answers.begin(), finishing->answers.end(),
                             [](const GivenAnswer& answer) { return !answer; });
    answers = AnswerSource(std::move(finishing->answers));
  } else if (auto_answers) {
    const std::optional<FoundCounts> found = count_for_auto(listing, err);
    if (!found) return kStatusNoCounts;
    answers = AnswerSource::counted(*found);
  }
  std::string unreadable;
  const RunFinishing finishes_a_run = [&recorder](const PassPlan& plan) {
    return recorder.finishes(plan);
  };
  const DialogueEnd end =
      converse(session, runner, listing, std::move(answers), finishes_a_run, unreadable);
  prepare_interruption_line(nullptr, 0);  // the run's own closing line follows
  if (recorder.refused()) {
    recorder.report_refusal();
    return kStatusNoRecord;
  }
  recorder.end(run_end(end));
  recorder.report_done_before();
  if (end == DialogueEnd::interrupted) session.end_interrupted();
  return close_run(session, end, unreadable, read_input);
}
