#include <cstdio>
#include <iostream>

#include "dialogue/console.h"
#include "dialogue/dialogue.h"
#include "dialogue/exit_status.h"
#include "renaming/console_runner.h"

int main() {
  // Prompts go through std::cout and echoed lines through stdout; the two
  // stay in step because the streams are synchronised with stdio.
  const Console console{std::cin, std::cout, std::cerr};
  ConsoleRunner runner(stdout, stderr);
  const bool all_answered = run_dialogue(console, runner);
  runner.report_failures();
  return exit_status(all_answered, runner.failures());
}
