#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "dialogue/console.h"
#include "dialogue/dialogue.h"
#include "dialogue/exit_status.h"
#include "dialogue/options.h"
#include "dialogue/usage.h"
#include "platform/console.h"
#include "renaming/console_runner.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const Options options = parse_options(arguments, takes_slash_help());
  switch (options.action) {
    case Options::Action::help:
      std::fputs(usage_text(), stdout);
      return std::fflush(stdout) == 0 ? 0 : kStatusFailed;
    case Options::Action::version:
      std::fputs(version_text(), stdout);
      return std::fflush(stdout) == 0 ? 0 : kStatusFailed;
    case Options::Action::refuse:
      std::fprintf(stderr, "renumber: %s\n", options.complaint.c_str());
      return kStatusUsage;
    case Options::Action::run:
      break;
  }

  // Prompts go through std::cout and echoed lines through stdout; the two
  // stay in step because the streams are synchronised with stdio.
  const Console console{std::cin, std::cout, std::cerr};
  ConsoleRunner runner(stdout, stderr);
  const bool all_answered = run_dialogue(console, runner);
  runner.report_failures();
  wait_before_closing();
  return exit_status(all_answered, runner.failures());
}
