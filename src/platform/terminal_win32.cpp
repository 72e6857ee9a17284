#include "platform/terminal.h"

#include <io.h>
#include <windows.h>

bool is_terminal(StandardStream stream) {
  const DWORD id = stream == StandardStream::input    ? STD_INPUT_HANDLE
                   : stream == StandardStream::output ? STD_OUTPUT_HANDLE
                                                      : STD_ERROR_HANDLE;
  const HANDLE handle = GetStdHandle(id);
  DWORD mode = 0;
  // A console, not merely a character device such as NUL.
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// The C runtime reads a console a line at a time into its buffer; what is
// typed ahead cannot be told from what is still to come.
void read_input_unbuffered() {}

bool input_waits() { return true; }

// Through the C runtime's descriptor, so that a line end is written as the
// text-mode stream writes it. The console control handler runs on a thread
// of its own, where this is safe.
void write_error(const char* text, std::size_t length) {
  while (length > 0) {
    const int written = _write(2, text, static_cast<unsigned>(length));
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}
