#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "dialogue/checked_input.h"
#include "dialogue/checked_output.h"
#include "dialogue/console.h"
#include "dialogue/dialogue.h"
#include "dialogue/exit_status.h"
#include "dialogue/message_output.h"
#include "dialogue/options.h"
#include "dialogue/usage.h"
#include "dialogue/watched_input.h"
#include "dialogue/working_folder.h"
#include "platform/console.h"
#include "platform/error_stream.h"
#include "platform/interruption.h"
#include "platform/interruption_line.h"
#include "platform/prompt_line.h"
#include "renaming/console_runner.h"
#include "renaming/dry_runner.h"
#include "renaming/run_report.h"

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
  RunReport report(err);
  ConsoleRunner real(out, report);
  DryRunner dry(out, report);
  CommandRunner& runner = options.dry_run ? static_cast<CommandRunner&>(dry) : real;

  if (!options.dry_run) catch_interruptions();
  WorkingFolder folder;
  const DialogueEnd end = run_dialogue(console, runner, folder, options.auto_answers);
  prepare_interruption_line(nullptr, 0);  // the run's own closing line follows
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
    report.report_input_ended(options.dry_run);
  else if (!options.dry_run)
    report.report_failures();
  if (options.dry_run) report.report_dry_run();
  wait_before_closing();
  return exit_status(end == DialogueEnd::answered, end == DialogueEnd::unreadable,
                     report.failures(), checked.failed());
}
