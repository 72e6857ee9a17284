#include "renaming/command_line.h"

#include <charconv>
#include <cstring>

namespace {

// Composed without snprintf: two calls of it cost more than a rename's own
// work in this process. The running number is 64 bits wide: a run composes at
// most 2^31 - 1 flat lines plus (2^31 - 1)^2 subtask lines, so it can never
// overflow.

// Appends `part` at `at` in `text`; returns where it ends.
std::size_t append(char* text, std::size_t at, const char* part, std::size_t length) {
  std::memcpy(text + at, part, length);
  return at + length;
}

// Appends `value` in decimal at `at`, as printf's "%0*lld" with `width`:
// zeros before the digits to make `width` characters, sign included.
std::size_t append_number(char* text, std::size_t at, long long value, std::size_t width) {
  char digits[20];
  const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const char* first = digits;
  if (value < 0) text[at++] = *first++;
  for (std::size_t shown = static_cast<std::size_t>(end - digits); shown < width; ++shown)
    text[at++] = '0';
  return append(text, at, first, static_cast<std::size_t>(end - first));
}

// The text is "ren SOURCE TARGET"; both names fit kNameCapacity, so the
// whole fits kCapacity.
void compose(command_line& line, std::size_t source_length, std::int32_t mode,
             std::int64_t& next_no) {
  line.source[source_length] = '\0';
  std::size_t target_length = append(line.target, 0, ".", 1);
  target_length = append_number(line.target, target_length, next_no++, 1);
  target_length = mode == 0 ? append(line.target, target_length, ".in", 3)
                            : append(line.target, target_length, ".out", 4);
  line.target[target_length] = '\0';
  std::size_t at = append(line.text, 0, "ren ", 4);
  at = append(line.text, at, line.source, source_length);
  at = append(line.text, at, " ", 1);
  at = append(line.text, at, line.target, target_length);
  line.text[at] = '\0';
  line.length = static_cast<int>(at);
}

}  // namespace

command_line flat_command(std::int32_t file_no, std::int32_t mode, std::int64_t& next_no) {
  command_line line;
  std::size_t length = append_number(line.source, 0, file_no, 2);  // "01.txt"
  length = append(line.source, length, ".txt", 4);
  compose(line, length, mode, next_no);
  return line;
}

command_line subtask_command(std::int32_t subtask_no, std::int32_t file_no, std::int32_t mode,
                             std::int64_t& next_no) {
  command_line line;
  std::size_t length = append(line.source, 0, "subtask", 7);  // "subtask1_01.txt"
  length = append_number(line.source, length, subtask_no, 1);
  length = append(line.source, length, "_", 1);
  length = append_number(line.source, length, file_no, 2);
  length = append(line.source, length, ".txt", 4);
  compose(line, length, mode, next_no);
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
