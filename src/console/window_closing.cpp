#include "console/window_closing.h"

bool should_wait_before_closing(unsigned console_processes, bool input_is_console) {
  return console_processes == 1 && input_is_console;
}
