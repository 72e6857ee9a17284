#ifndef RENUMBER_TESTS_SUPPORT_RECORDING_RUNNER_H_
#define RENUMBER_TESTS_SUPPORT_RECORDING_RUNNER_H_

#include <string>
#include <vector>

#include "renaming/command_runner.h"

/// Records every echo and run, in order, as "echo LINE" and "run LINE".
class RecordingRunner : public CommandRunner {
 public:
  void echo_command(const command_line& line) override {
    log.push_back("echo " + std::string(line.view()));
  }
  void run_command(const command_line& line) override {
    log.push_back("run " + std::string(line.view()));
  }

  std::vector<std::string> log;
};

#endif  // RENUMBER_TESTS_SUPPORT_RECORDING_RUNNER_H_
