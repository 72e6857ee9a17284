#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/checked_input.h"
#include "console/checked_output.h"
#include "questions/console.h"
#include "questions/dialogue.h"
#include "app/exit_status.h"
#include "app/folder_hold.h"
#include "console/message_output.h"
#include "app/options.h"
#include "app/undo.h"
#include "app/usage.h"
#include "console/watched_input.h"
#include "app/working_folder.h"
#include "platform/console_window.h"
#include "renaming/real_folder.h"
#include "platform/error_stream.h"
#include "platform/folder_identity.h"
#include "platform/folder_listing.h"
#include "platform/interruption.h"
#include "console/interruption_line.h"
#include "console/prompt_line.h"
#include "platform/record_file.h"
#include "platform/state_folder.h"
#include "renaming/console_runner.h"
#include "renaming/dry_runner.h"
#include "record/finishing_answers.h"
#include "renaming/listing_cache.h"
#include "record/latest_record.h"
#include "record/record_keeping_runner.h"
#include "record/record_keeper.h"
#include "renaming/rename_tally.h"

namespace {

int show(const char* text) {
  CheckedOutput out(stdout, stderr);
  std::ostream(&out) << text << std::flush;
  return out.failed() ? kStatusFailed : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const Options options = parse_options(arguments, takes_slash_help());
  switch (options.action) {
    case Options::Action::help:
      return show(usage_text());
    case Options::Action::version:
      return show(version_text());
    case Options::Action::refuse:
      std::fprintf(stderr, "renumber: %s\n", options.complaint.c_str());
      return kStatusUsage;
    case Options::Action::run:
      break;
  }
  // A real run or undo has the folder to itself from here to its end.
  if (!options.dry_run && !hold_folder_for_run(standard_error())) {
    wait_before_closing();
    return kStatusBusy;
  }

  // Prompts and echoed lines share one checked stream on stdout. Messages
  // first end a prompt's line left open at the terminal.
  watch_prompt_line();
  CheckedOutput checked(stdout, stderr);
  std::ostream out(&checked);
  // Answers come through a checked stream too, so that a read error is told
  // apart from the end of the input.
  CheckedInput checked_in(stdin);
  WatchedInput watched(checked_in);
  std::istream in(&watched);
  in.exceptions(std::ios::badbit);
  // Messages carry the system's reasons, in the system's language.
  MessageOutput messages(*standard_error().rdbuf());
  std::ostream err(&messages);
  err.setf(std::ios::unitbuf);
  const Console console{in, out, err};
  if (options.undo) {
    const int status = undo_last_run(options.dry_run, checked, err);
    wait_before_closing();
    return status;
  }
  RenameTally report(err);
  ConsoleRunner real(out, report);
  DryRunner dry(out, report);

  // A real run keeps its record in the state folder; a dry run reads it
  // only, to tell what the real run would count as done.
  std::string folder_path;
  std::string reason;
  if (!current_folder_path(folder_path, reason)) folder_path.clear();
  std::string identity_problem;
  const std::string identity = current_folder_identity(identity_problem);
  RecordFile store(record_file_name(folder_path));
  RealFolder view;
  LatestRecord loaded;
  if (!folder_path.empty()) loaded = read_latest_record(store, folder_path, identity, identity_problem);
  const std::optional<RunRecord>& previous = loaded.record;
  // --auto would find the sets of an unfinished run cut short: it finishes
  // that run with the run's own answers instead.
  std::optional<FinishingAnswers> finishing;
  if (options.auto_answers && previous)
    finishing = answers_to_finish(*previous, view, names_are_case_blind());
  // An unfinished run that --auto cannot finish is left for its typed
  // answers or --undo: counting afresh would plan over its half-renamed sets.
  if (options.auto_answers && previous && !previous->finished() && !finishing) {
    err << "renumber: --auto cannot finish the unfinished run in this folder; type its "
           "answers to finish it, or take it back with --undo\n";
    wait_before_closing();
    return kStatusNoCounts;
  }
  if (finishing) {
    err << "renumber: --auto finishes the interrupted run in this folder with its answers:";
    for (const GivenAnswer& answer : finishing->answers) {
      if (!answer) break;
      err << ' ' << *answer;
    }
    if (finishing->counted) err << "; its subtask sets are counted in the folder";
    err << '\n';
  }
  // --auto's one listing also serves the record, while the folder is unchanged.
  ListingCache listing(view);
  RecordKeeper recorder(store, listing, folder_path, identity, previous, err);
  if (options.dry_run) recorder.read_only();
  if (loaded.unreadable) recorder.keep_none(loaded.reason);
  if (loaded.found) recorder.over_a_record();
  RecordKeepingRunner recorded(options.dry_run ? static_cast<CommandRunner&>(dry)
                                          : static_cast<CommandRunner&>(real),
                          recorder);
  CommandRunner& runner = recorded;

  if (!options.dry_run) catch_interruptions();
  WorkingFolder folder(listing);
  DialogueEnd end = DialogueEnd::unreadable;
  std::string unreadable;
  try {
    end = run_dialogue(console, runner, folder, options.auto_answers,
                       finishing ? &finishing->answers : nullptr);
  } catch (const UnreadableInput& error) {
    unreadable = error.what();
  }
  prepare_interruption_line(nullptr, 0);  // the run's own closing line follows
  if (recorder.refused()) {
    recorder.report_refusal();
    wait_before_closing();
    return kStatusNoRecord;
  }
  recorder.end(end == DialogueEnd::answered      ? RunEnd::finished
               : end == DialogueEnd::interrupted ? RunEnd::interrupted
                                                 : RunEnd::input_ended);
  recorder.report_done_before();
  if (end == DialogueEnd::interrupted) {
    report.report_interruption();
    // A window opened for the run keeps the line on the screen until Enter.
    wait_before_closing();
    end_by_interruption();
  }
  if (end == DialogueEnd::no_counts) {  // its refusal said that nothing was renamed
    wait_before_closing();
    return kStatusNoCounts;
  }
  if (end == DialogueEnd::input_ended)
    report.report_early_end("input ended before every question was answered", options.dry_run);
  else if (end == DialogueEnd::unreadable)
    report.report_early_end("cannot read the answers: " + unreadable, options.dry_run);
  else if (!options.dry_run)
    report.report_failures();
  if (options.dry_run) report.report_dry_run();
  wait_before_closing();
  return exit_status(end == DialogueEnd::answered, end == DialogueEnd::unreadable,
                     report.failures(), checked.failed());
}
