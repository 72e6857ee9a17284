#include "console/prompt_line.h"

#include <atomic>

#include "platform/interruption.h"
#include "platform/terminal.h"

namespace {

// Lock-free, so that a signal handler, or the console control handler's
// thread, may read and clear them.
std::atomic<bool> watching{false};
std::atomic<bool> input_is_terminal{false};
std::atomic<bool> line_open{false};
std::atomic<bool> error_is_terminal{false};
// Whether the line that an interruption typed at the terminal left open
// (after its "^C") has been ended.
std::atomic<bool> typed_line_ended{false};
// Whether a line was typed before the open line's prompt was written: its
// echo came before the prompt, so it leaves the prompt's line open.
bool typed_ahead = false;

}  // namespace

void watch_prompt_line() {
  error_is_terminal = is_terminal(StandardStream::error);
  watching = is_terminal(StandardStream::output) && error_is_terminal;
  input_is_terminal = watching && is_terminal(StandardStream::input);
  if (input_is_terminal) read_input_unbuffered();
}

void note_output(const char* text, std::size_t length) {
  if (!watching || length == 0) return;
  line_open = text[length - 1] != '\n';
  if (line_open && input_is_terminal) typed_ahead = !input_waits();
}

void note_input(bool got) {
  // The end of input typed at once (Ctrl-D at the start of a line) echoes
  // nothing, so the prompt's line stays open.
  if (got && input_is_terminal && !typed_ahead) line_open = false;
}

void end_prompt_line() {
  const bool open = line_open.exchange(false);
  const bool after_typed =
      error_is_terminal && interruption_typed() && !typed_line_ended.exchange(true);
  if (open || after_typed) write_error("\n", 1);
}
