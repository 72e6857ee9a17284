#ifndef RENUMBER_RENAMING_COMMAND_LINE_H_
#define RENUMBER_RENAMING_COMMAND_LINE_H_

#include <cstdint>
#include <string_view>

#include "renaming/set_naming.h"

/// One rename command: its text, such as "ren subtask1_02.txt .2.in", and
/// the two names in it, each ended by a NUL. Fixed-size: composing one never
/// allocates, and every command that the forms below can produce fits.
struct command_line {
  static constexpr int kCapacity = 100;
  static constexpr int kNameCapacity = 48;

  char text[kCapacity];
  int length;
  char source[kNameCapacity];  // the data file's name now, such as "subtask1_02.txt"
  char target[kNameCapacity];  // the name it is given, such as ".2.in"

  std::string_view view() const { return std::string_view(text, static_cast<std::size_t>(length)); }
};

/// Composes the command that renames file `file_no` of `set` ("01.txt",
/// "subtask1_01.txt") to its kind of target numbered `next_no`, then
/// advances `next_no` by one.
command_line rename_command(const SetNaming& set, std::int32_t file_no, std::int64_t& next_no);

/// The command that takes `line` back: "ren .2.in subtask1_02.txt".
command_line reversed_command(const command_line& line);

#endif  // RENUMBER_RENAMING_COMMAND_LINE_H_
