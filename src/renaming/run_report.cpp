/*
 * Counts renames as record() is told of them and words the messages about them for err_. A failure
 * is written at once and raises both carried_out_ and failures_; the closing messages are worked
 * out from those counts. The interruption message is formatted into a buffer of fixed size first,
 * so a long one is cut.
 */
#include "renaming/run_report.h"

#include <cstdio>

#include "platform/interruption_line.h"

namespace {

// "1 rename" or "N renames".
std::string renames(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " rename" : " renames");
}

}  // namespace

void RunReport::record(const command_line& line, bool done, const std::string& reason) {
  ++carried_out_;
  last_ = line;
  if (done) return;
  ++failures_;
  err_ << "renumber: cannot rename '" << line.source << "' to '" << line.target
       << "': " << reason << '\n';
}

void RunReport::report_failures() const {
  if (failures_ == 0) return;
  err_ << "renumber: " << failures_ << " of " << carried_out_ << " renames failed\n";
}

void RunReport::report_dry_run() const {
  err_ << "renumber: dry run: " << renames(carried_out_) << " planned, " << failures_
       << " would fail; nothing was renamed\n";
}

void RunReport::report_input_ended(bool dry_run) const {
  err_ << "renumber: input ended before every question was answered; ";
  // In a dry run carried_out_ counts renames that were only checked, so it must not be given as
  // work done.
  if (dry_run || carried_out_ == 0) {
    err_ << "nothing was renamed\n";
    return;
  }
  const std::int64_t done = carried_out_ - failures_;
  err_ << renames(done) << (done == 1 ? " was" : " were") << " done, " << failures_
       << " failed\n";
}

void RunReport::report_interruption() const {
  char text[kInterruptionLineCapacity];
  err_.write(text, static_cast<std::streamsize>(interruption_line(text, sizeof text)));
}

std::size_t RunReport::interruption_line(char* text, std::size_t capacity) const {
  // Until a rename is recorded last_ holds empty names, so the second form leaves them out.
  const int length =
      carried_out_ > 0
          ? std::snprintf(text, capacity,
                          "renumber: interrupted after %lld of %lld renames; the last was '%s' to "
                          "'%s'\n",
                          static_cast<long long>(carried_out_), static_cast<long long>(planned_),
                          last_.source, last_.target)
          : std::snprintf(text, capacity, "renumber: interrupted after 0 of %lld renames\n",
                          static_cast<long long>(planned_));
  if (length < 0) return 0;
  // snprintf() returns the length that the whole line needs, even when it had to cut it. With a
  // capacity of 100 and a line of 130, `text` holds 99 characters and the NUL, so 99 is returned.
  return static_cast<std::size_t>(length) < capacity ? static_cast<std::size_t>(length)
                                                      : capacity - 1;
}
