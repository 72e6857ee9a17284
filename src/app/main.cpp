/*
 * Parses the options, then either answers at once (help, version, a refusal) or does one of three
 * jobs with a Session: the history, an undo or a run. The job's result becomes the exit status.
 */
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/exit_status.h"
#include "app/folder_hold.h"
#include "app/history.h"
#include "app/options.h"
#include "app/run.h"
#include "app/session.h"
#include "app/undo.h"
#include "app/usage.h"
#include "console/checked_output.h"
#include "console/window_closing.h"
#include "platform/console_window.h"
#include "platform/error_stream.h"

namespace {

int show(const char* text) {
  CheckedOutput out(stdout, stderr);
  std::ostream(&out) << text << std::flush;
  return out.failed() ? kStatusFailed : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // With argc 0 there is no program name to skip, so the range starts at argv itself and is empty
  // instead of running backwards.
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
  // Stands when hold_folder_for_run gives false, since the block below is then skipped.
  int status = kStatusBusy;
  // A real run or undo has the folder to itself from here to its end; the
  // history only reads.
  if (options.dry_run || options.history || hold_folder_for_run(standard_error())) {
    const RunConfig config = run_config(options);
    Session session(config);
    status = options.history ? show_history(session)
             : options.undo  ? undo_last_run(session)
                             : run_in_folder(session);
  }
  // Comes after the block above, so the Session is already destroyed when this is called.
  wait_before_closing();
  return status;
}
