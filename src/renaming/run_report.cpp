#include "renaming/run_report.h"

void RunReport::record(const command_line& line, bool done, const std::string& reason) {
  ++carried_out_;
  last_ = line;
  if (done) return;
  ++failures_;
  err_ << "renumber: cannot rename '" << line.source << "' to '" << line.target
       << "': " << reason << '\n';
}

void RunReport::report_failures(bool dry_run) const {
  if (failures_ == 0) return;
  err_ << "renumber: " << failures_ << " of " << carried_out_
       << (dry_run ? " renames would fail\n" : " renames failed\n");
}

void RunReport::report_interruption() const {
  err_ << "renumber: interrupted after " << carried_out_ << " of " << planned_ << " renames";
  if (carried_out_ > 0) err_ << "; the last was '" << last_.source << "' to '" << last_.target << "'";
  err_ << '\n';
}
