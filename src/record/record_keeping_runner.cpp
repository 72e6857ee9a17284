#include "record/record_keeping_runner.h"

void RecordKeepingRunner::begin_planned_pass(const PassPlan& plan) {
  done_ = recorder_.begin_pass(plan);
  next_no_ = plan.first_no();
  inner_.begin_planned_pass(plan);
}

void RecordKeepingRunner::end_pass() {
  recorder_.end_pass();
  inner_.end_pass();
}

void RecordKeepingRunner::echo_command(const command_line& line) {
  if (!done_.empty() && done_.contains(next_no_)) return;
  // Its record is written before the line is shown: a run refused shows none.
  if (recorder_.may_rename()) inner_.echo_command(line);
}

void RecordKeepingRunner::run_command(const command_line& line) {
  const std::int64_t number = next_no_++;
  bool renamed = false;
  if (!done_.empty() && done_.contains(number)) {
    report_.record(line, true, "");
  } else {
    if (!recorder_.may_rename()) return;
    const std::int64_t failures = report_.failures();
    inner_.run_command(line);
    renamed = report_.failures() == failures;
    if (!renamed) recorder_.failed(number);
  }
  recorder_.ran(number, renamed);
}
