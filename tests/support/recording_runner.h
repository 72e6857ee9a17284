#ifndef RENUMBER_TESTS_SUPPORT_RECORDING_RUNNER_H_
#define RENUMBER_TESTS_SUPPORT_RECORDING_RUNNER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "renaming/command_runner.h"

/// Records every echo and run, in order, as "echo LINE" and "run LINE", each
/// run of renames passed over as "pass FIRST LAST COUNT" (their sources), and
/// the count of each pass that begins; every rename is made. Set `interrupt_after` to be
/// interrupted once that many lines have run, or `interrupt_at_echo` once
/// that many have been echoed.
class RecordingRunner : public CommandRunner {
 public:
  void begin_pass(std::int64_t count, const PassPlan*) override { passes.push_back(count); }
  bool interrupted() const override {
    return (interrupt_after >= 0 && runs >= interrupt_after) ||
           (interrupt_at_echo >= 0 && echoes >= interrupt_at_echo);
  }
  void echo_command(const command_line& line) override {
    log.push_back("echo " + std::string(line.view()));
    ++echoes;
  }
  bool run_command(const command_line& line) override {
    log.push_back("run " + std::string(line.view()));
    ++runs;
    return true;
  }

  void pass_over(const command_line& first, const command_line& last,
                 std::int64_t count) override {
    log.push_back("pass " + std::string(first.source) + " " + last.source + " " +
                  std::to_string(count));
    passed += count;
  }

  std::vector<std::string> log;
  std::vector<std::int64_t> passes;
  int interrupt_after = -1;
  int interrupt_at_echo = -1;
  int runs = 0;
  int echoes = 0;
  std::int64_t passed = 0;  // renames passed over
};

#endif  // RENUMBER_TESTS_SUPPORT_RECORDING_RUNNER_H_
