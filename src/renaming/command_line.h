#ifndef RENUMBER_RENAMING_COMMAND_LINE_H_
#define RENUMBER_RENAMING_COMMAND_LINE_H_

#include <cstdint>
#include <string_view>

/// The text of one rename command, such as "ren subtask1_02.txt .2.in".
/// Fixed-size: composing one never allocates, and every line that the
/// formats below can produce fits.
struct command_line {
  static constexpr int kCapacity = 100;
  char text[kCapacity];
  int length;

  std::string_view view() const { return std::string_view(text, static_cast<std::size_t>(length)); }
};

/// Composes the line that renames file `file_no` of the flat set ("01.txt")
/// to the target name numbered `next_no`, then advances `next_no` by one.
/// `mode` 0 gives an .in target, any other value an .out target.
command_line flat_command(std::int32_t file_no, std::int32_t mode, std::int64_t& next_no);

/// The same for file `file_no` of subtask `subtask_no` ("subtask1_01.txt").
command_line subtask_command(std::int32_t subtask_no, std::int32_t file_no, std::int32_t mode,
                             std::int64_t& next_no);

#endif  // RENUMBER_RENAMING_COMMAND_LINE_H_
