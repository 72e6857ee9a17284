/*
 * Turns the outcomes of renames into running counts and a last line, and writes the messages drawn
 * from them to err_. Outcomes come in while the run goes on: each failure raises both carried_out_
 * and failures_ and is written at once. The const reports only read the counts, so they belong
 * after the last outcome. Since failures are among the carried out, the renames really done are
 * the difference of the two.
 */
#include "renaming/rename_tally.h"

#include <charconv>
#include <cstring>

namespace {

// "1 rename" or "N renames".
std::string renames(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " rename" : " renames");
}

}  // namespace

// The line becomes last_ before its outcome is looked at, so the interruption message can name a
// rename that failed.
void RenameTally::tried(const command_line& line, bool done, const std::string& reason) {
  ++carried_out_;
  last_ = line;
  if (done) return;
  ++failures_;
  err_ << "renumber: cannot rename '" << line.source << "' to '" << line.target
       << "': " << reason << '\n';
}

void RenameTally::not_there(const command_line& first, const command_line& last,
                            std::int64_t count) {
  // Returning here keeps an empty range from writing a message or replacing last_.
  if (count <= 0) return;
  count_failed(count);
  last_ = last;
  err_ << "renumber: " << first.source;
  if (count == 1)
    err_ << " is";
  else
    err_ << " to " << last.source << " are";
  err_ << " not there: " << renames(count) << " not made\n";
}

void RenameTally::name_missing(const command_line& line, bool other_file) {
  count_failed(1);
  err_ << "renumber: cannot put back '" << line.source << "': '" << line.target
       << (other_file ? "' holds another file\n" : "' is not there\n");
}

// Leaves last_ as it was, having only a count and no line to name.
void RenameTally::count_missing(std::int64_t count) {
  if (count <= 0) return;
  count_failed(count);
  err_ << "renumber: and " << count << " more files of the run cannot be put back, being under "
       << "neither name\n";
}

void RenameTally::report_failures() const {
  if (failures_ == 0) return;
  err_ << "renumber: " << failures_ << " of " << carried_out_ << " renames failed\n";
}

void RenameTally::report_dry_run() const {
  err_ << "renumber: dry run: " << renames(carried_out_) << " planned, " << failures_
       << " would fail; nothing was renamed\n";
}

void RenameTally::report_early_end(const std::string& why) const {
  err_ << "renumber: " << why << "; ";
  if (carried_out_ == 0) {
    err_ << "nothing was renamed\n";
    return;
  }
  // With 5 carried out and 2 failed this is 3, giving "3 renames were done, 2 failed".
  const std::int64_t done = carried_out_ - failures_;
  err_ << renames(done) << (done == 1 ? " was" : " were") << " done, " << failures_
       << " failed\n";
}

void RenameTally::report_dry_early_end(const std::string& why) const {
  err_ << "renumber: " << why << "; ";
  if (carried_out_ == 0) {
    err_ << "nothing would have been renamed\n";
    return;
  }
  err_ << renames(carried_out_ - failures_) << " would have been done, " << failures_
       << " would have failed\n";
}

void RenameTally::report_interruption() const {
  char text[kInterruptionLineCapacity];
  err_.write(text, static_cast<std::streamsize>(interruption_line(text, sizeof text)));
}

// Composed by hand into the caller's buffer, allocating nothing: RealRunner
// composes it as each pass ends, ahead of a signal that writes it.
std::size_t RenameTally::interruption_line(char* text, std::size_t capacity) const {
  std::size_t at = 0;
  const auto put = [&](const char* part, std::size_t length) {
    // `at` never passes capacity - 1, so this cannot wrap below zero; once the buffer is full,
    // later pieces copy nothing and the text is cut short.
    const std::size_t room = capacity - 1 - at;  // one byte stays for the NUL
    const std::size_t taken = length < room ? length : room;
    std::memcpy(text + at, part, taken);
    at += taken;
  };
  const auto put_text = [&](const char* part) { put(part, std::strlen(part)); };
  const auto put_number = [&](std::int64_t number) {
    // Holds any 64-bit value: the lowest has 19 digits and a minus sign. to_chars() writes no NUL,
    // so the length comes from its end pointer.
    char digits[20];
    const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    put(digits, static_cast<std::size_t>(end - digits));
  };
  // Has to come before the first put(), where capacity - 1 would wrap round to a huge room.
  if (capacity == 0) return 0;
  put_text("renumber: interrupted after ");
  put_number(carried_out_);
  put_text(" of ");
  put_number(planned_);
  put_text(" renames");
  if (carried_out_ > 0) {
    put_text("; the last was '");
    put_text(last_.source);
    put_text("' to '");
    put_text(last_.target);
    put_text("'");
  }
  put_text("\n");
  text[at] = '\0';
  return at;
}
