/*
 * Joins a command and its newline in a buffer with one byte to spare, so one write carries both.
 */
#include "renaming/command_echo.h"

#include <algorithm>

void write_echo(std::ostream& out, const command_line& line) {
  char text[command_line::kCapacity + 1];
  const auto length = static_cast<std::size_t>(line.length);
  std::copy(line.text, line.text + length, text);
  text[length] = '\n';
  out.write(text, static_cast<std::streamsize>(length + 1));
  out.flush();
}
