#include "renaming/command_line.h"

#include <cstdio>

namespace {

// The running number is 64 bits wide: a run composes at most 2^31 - 1 flat
// lines plus (2^31 - 1)^2 subtask lines, so it can never overflow.
const char kFlatIn[] = "ren %02d.txt .%lld.in";
const char kFlatOut[] = "ren %02d.txt .%lld.out";
const char kSubtaskIn[] = "ren subtask%d_%02d.txt .%lld.in";
const char kSubtaskOut[] = "ren subtask%d_%02d.txt .%lld.out";

long long take_number(std::int64_t& next_no) {
  return static_cast<long long>(next_no++);
}

}  // namespace

command_line flat_command(std::int32_t file_no, std::int32_t mode, std::int64_t& next_no) {
  command_line line;
  const long long number = take_number(next_no);
  line.length = mode == 0
                    ? std::snprintf(line.text, sizeof line.text, kFlatIn, file_no, number)
                    : std::snprintf(line.text, sizeof line.text, kFlatOut, file_no, number);
  return line;
}

command_line subtask_command(std::int32_t subtask_no, std::int32_t file_no, std::int32_t mode,
                             std::int64_t& next_no) {
  command_line line;
  const long long number = take_number(next_no);
  line.length = mode == 0 ? std::snprintf(line.text, sizeof line.text, kSubtaskIn, subtask_no,
                                          file_no, number)
                          : std::snprintf(line.text, sizeof line.text, kSubtaskOut, subtask_no,
                                          file_no, number);
  return line;
}
