#include "record/record_keeping_runner.h"

void RecordKeepingRunner::begin_pass(std::int64_t count, const PassPlan* plan) {
  if (plan != nullptr) {
    done_ = recorder_.begin_pass(*plan);
    next_no_ = plan->first_no();
  }
  inner_.begin_pass(count, plan);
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

void RecordKeepingRunner::echo_passed_over(const command_line& line) {
  if (recorder_.may_rename()) inner_.echo_passed_over(line);
}

void RecordKeepingRunner::pass_over(const command_line& first, const command_line& last,
                                    std::int64_t count) {
  const std::int64_t from = next_no_;
  next_no_ += count;
  // As for a rename that fails: the record is begun first, a run refused
  // goes no further.
  if (!recorder_.may_rename()) return;
  recorder_.passed_over(from, next_no_ - 1);
  inner_.pass_over(first, last, count);
}

bool RecordKeepingRunner::run_command(const command_line& line) {
  const std::int64_t number = next_no_++;
  if (!done_.empty() && done_.contains(number)) {
    inner_.count_as_done(line);
    recorder_.ran(number, RecordKeeper::Tried::done_before);
    return true;
  }
  if (!recorder_.may_rename()) return false;
  const bool renamed = inner_.run_command(line);
  recorder_.ran(number, renamed ? RecordKeeper::Tried::renamed : RecordKeeper::Tried::failed);
  return renamed;
}
