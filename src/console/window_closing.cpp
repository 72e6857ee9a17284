/*
 * Keeps the decision apart from the platform calls, so that it depends on its two arguments alone.
 */
#include "console/window_closing.h"

#include "platform/console_window.h"

bool should_wait_before_closing(unsigned console_processes, bool input_is_console) {
  return console_processes == 1 && input_is_console;
}

void wait_before_closing() {
  const unsigned processes = console_processes();
  if (should_wait_before_closing(processes, input_is_console())) wait_for_enter();
}
