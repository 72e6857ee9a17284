#include "renaming/command_line.h"

#include <cstdio>

namespace {

// The running number is 64 bits wide: a run composes at most 2^31 - 1 flat
// lines plus (2^31 - 1)^2 subtask lines, so it can never overflow.
const char kFlatSource[] = "%02d.txt";
const char kSubtaskSource[] = "subtask%d_%02d.txt";
const char kInTarget[] = ".%lld.in";
const char kOutTarget[] = ".%lld.out";
const char kCommand[] = "ren %s %s";

void compose(command_line& line, std::int32_t mode, std::int64_t& next_no) {
  const long long number = static_cast<long long>(next_no++);
  std::snprintf(line.target, sizeof line.target, mode == 0 ? kInTarget : kOutTarget, number);
  line.length = std::snprintf(line.text, sizeof line.text, kCommand, line.source, line.target);
}

}  // namespace

command_line flat_command(std::int32_t file_no, std::int32_t mode, std::int64_t& next_no) {
  command_line line;
  std::snprintf(line.source, sizeof line.source, kFlatSource, file_no);
  compose(line, mode, next_no);
  return line;
}

command_line subtask_command(std::int32_t subtask_no, std::int32_t file_no, std::int32_t mode,
                             std::int64_t& next_no) {
  command_line line;
  std::snprintf(line.source, sizeof line.source, kSubtaskSource, subtask_no, file_no);
  compose(line, mode, next_no);
  return line;
}
