#include "console/interruption_line.h"

#include <atomic>
#include <cstring>

#include "console/prompt_line.h"
#include "platform/terminal.h"

namespace {

// Two buffers: a new line is copied into the one not shown, then shown, so
// that a handler never writes a line half copied.
struct Line {
  char text[kInterruptionLineCapacity];
  std::size_t length;
};
Line lines[2];
std::atomic<int> shown{-1};  // the buffer the handler writes; -1 for none

}  // namespace

void prepare_interruption_line(const char* text, std::size_t length) {
  if (length == 0) {
    shown = -1;
    return;
  }
  const int next = shown.load() == 0 ? 1 : 0;
  lines[next].length = length < kInterruptionLineCapacity ? length : kInterruptionLineCapacity;
  std::memcpy(lines[next].text, text, lines[next].length);
  shown = next;
}

void write_interruption_line() {
  const int index = shown.load();
  if (index < 0) return;
  end_prompt_line();
  write_error(lines[index].text, lines[index].length);
}
