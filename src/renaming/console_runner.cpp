/*
 * Shows each command on out_, hands its text to interpret() and writes any failure to err_,
 * keeping the two counts that report_failures() sums up.
 */
#include "renaming/console_runner.h"

#include <algorithm>
#include <string>

#include "platform/interpreter.h"

void ConsoleRunner::echo_command(const command_line& line) {
  // One write per line, flushed, so it is on the console before it runs.
  char text[command_line::kCapacity + 1];
  const auto length = static_cast<std::size_t>(line.length);
  std::copy(line.text, line.text + length, text);
  text[length] = '\n';
  std::fwrite(text, 1, length + 1, out_);
  std::fflush(out_);
}

void ConsoleRunner::run_command(const command_line& line) {
  // Counted before the attempt, so the total in report_failures() includes the failed ones.
  ++commands_;
  std::string error;
  if (interpret(line.view(), error)) return;
  ++failures_;
  std::fprintf(err_, "renumber: %s\n", error.c_str());
}

void ConsoleRunner::report_failures() const {
  if (failures_ == 0) return;
  std::fprintf(err_, "renumber: %lld of %lld renames failed\n", static_cast<long long>(failures_),
               static_cast<long long>(commands_));
}
