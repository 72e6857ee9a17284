#include "renaming/command_line.h"

#include <cstring>

#include "renaming/names.h"

namespace {

// Composed without snprintf: two calls of it cost more than a rename's own
// work in this process. The running number is 64 bits wide: a run composes at
// most 2^31 - 1 flat lines plus (2^31 - 1)^2 subtask lines, so it can never
// overflow. Names of 32-bit numbers fit kNameCapacity (names.h).

static_assert(command_line::kNameCapacity >= 35, "a name of 32-bit numbers fits");
static_assert(command_line::kNameCapacity >= SetNaming::kPrefixRoom,
              "a source's prefix is copied whole");
static_assert(command_line::kCapacity >= 4 + 2 * command_line::kNameCapacity,
              "ren, two names and a blank fit");

// Appends `part` at `at` in `text`; returns where it ends.
std::size_t append(char* text, std::size_t at, const char* part, std::size_t length) {
  std::memcpy(text + at, part, length);
  return at + length;
}

// Writes the text, "ren SOURCE TARGET", of the names in `line`.
void write_text(command_line& line, std::size_t source_length, std::size_t target_length) {
  std::size_t at = append(line.text, 0, "ren ", 4);
  at = append(line.text, at, line.source, source_length);
  at = append(line.text, at, " ", 1);
  at = append(line.text, at, line.target, target_length);
  line.text[at] = '\0';
  line.length = static_cast<int>(at);
}

}  // namespace

command_line rename_command(const SetNaming& set, std::int32_t file_no, std::int64_t& next_no) {
  command_line line;
  const std::size_t source_length = write_source_name(line.source, set, file_no);
  write_text(line, source_length, write_target_name(line.target, next_no++, set.target()));
  return line;
}

command_line reversed_command(const command_line& line) {
  command_line reversed;
  const std::size_t source_length = std::strlen(line.source);
  const std::size_t target_length = std::strlen(line.target);
  std::memcpy(reversed.source, line.target, target_length + 1);
  std::memcpy(reversed.target, line.source, source_length + 1);
  write_text(reversed, target_length, source_length);
  return reversed;
}
