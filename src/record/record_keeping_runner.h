#ifndef RENUMBER_RECORD_RECORD_KEEPING_RUNNER_H_
#define RENUMBER_RECORD_RECORD_KEEPING_RUNNER_H_

#include "renaming/command_runner.h"
#include "renaming/number_set.h"
#include "record/record_keeper.h"
#include "renaming/rename_tally.h"

/// Hands each command on to `inner`, a runner that records its renames in
/// `report`, and keeps the run's record through `recorder`. A rename that
/// the recorder counts as done already is neither echoed nor run, and is
/// recorded in `report` as done. Once the recorder has refused the run, it
/// is interrupted and runs nothing more.
class RecordKeepingRunner : public CommandRunner {
 public:
  RecordKeepingRunner(CommandRunner& inner, RecordKeeper& recorder, RenameTally& report)
      : inner_(inner), recorder_(recorder), report_(report) {}

  void begin_planned_pass(const PassPlan& plan) override;
  void begin_pass(std::int64_t count) override { inner_.begin_pass(count); }
  void end_pass() override;
  bool finishes_a_run(const PassPlan& plan) const override { return recorder_.finishes(plan); }
  bool interrupted() const override { return inner_.interrupted() || recorder_.refused(); }
  void echo_command(const command_line& line) override;
  void run_command(const command_line& line) override;

 private:
  CommandRunner& inner_;
  RecordKeeper& recorder_;
  RenameTally& report_;
  NumberSet done_;
  std::int64_t next_no_ = 0;  // the number of the command in hand
};

#endif  // RENUMBER_RECORD_RECORD_KEEPING_RUNNER_H_
