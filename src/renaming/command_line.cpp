#include "renaming/command_line.h"

#include <cstdio>
#include <cstring>

namespace {

// The running number is 64 bits wide: a run composes at most 2^31 - 1 flat
// lines plus (2^31 - 1)^2 subtask lines, so it can never overflow.
const char kFlatSource[] = "%02d.txt";
const char kSubtaskSource[] = "subtask%d_%02d.txt";
const char kInTarget[] = ".%lld.in";
const char kOutTarget[] = ".%lld.out";

// Appends `part` at `at` in `text`; returns where it ends.
std::size_t append(char* text, std::size_t at, const char* part, std::size_t length) {
  std::memcpy(text + at, part, length);
  return at + length;
}

// The text is "ren SOURCE TARGET"; both names fit kNameCapacity, so the
// whole fits kCapacity.
void compose(command_line& line, int source_length, std::int32_t mode, std::int64_t& next_no) {
  const long long number = static_cast<long long>(next_no++);
  const int target_length =
      std::snprintf(line.target, sizeof line.target, mode == 0 ? kInTarget : kOutTarget, number);
  std::size_t at = append(line.text, 0, "ren ", 4);
  at = append(line.text, at, line.source, static_cast<std::size_t>(source_length));
  at = append(line.text, at, " ", 1);
  at = append(line.text, at, line.target, static_cast<std::size_t>(target_length));
  line.text[at] = '\0';
  line.length = static_cast<int>(at);
}

}  // namespace

command_line flat_command(std::int32_t file_no, std::int32_t mode, std::int64_t& next_no) {
  command_line line;
  compose(line, std::snprintf(line.source, sizeof line.source, kFlatSource, file_no), mode,
          next_no);
  return line;
}

command_line subtask_command(std::int32_t subtask_no, std::int32_t file_no, std::int32_t mode,
                             std::int64_t& next_no) {
  command_line line;
  compose(line,
          std::snprintf(line.source, sizeof line.source, kSubtaskSource, subtask_no, file_no),
          mode, next_no);
  return line;
}

command_line reversed_command(const command_line& line) {
  command_line reversed;
  const std::size_t source_length = std::strlen(line.source);
  const std::size_t target_length = std::strlen(line.target);
  std::memcpy(reversed.source, line.target, target_length + 1);
  std::memcpy(reversed.target, line.source, source_length + 1);
  std::size_t at = append(reversed.text, 0, "ren ", 4);
  at = append(reversed.text, at, reversed.source, target_length);
  at = append(reversed.text, at, " ", 1);
  at = append(reversed.text, at, reversed.target, source_length);
  reversed.text[at] = '\0';
  reversed.length = static_cast<int>(at);
  return reversed;
}
