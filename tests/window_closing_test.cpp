/*
 * Checks, over a table of ways to start the program, that it waits before closing only when one
 * process uses the console and input comes from it.
 */
#include <gtest/gtest.h>

#include "console/window_closing.h"

namespace {

TEST(WaitBeforeClosing, OnlyInAWindowOfItsOwnThatIsItsInput) {
  struct Case {
    const char* situation;
    unsigned console_processes;
    bool input_is_console;
    bool waits;
  };
  // Rows one and two differ only in input, one and three only in process count.
  const Case cases[] = {
      {"started from Explorer", 1, true, true},
      {"started from Explorer, input redirected", 1, false, false},
      {"started from cmd or PowerShell", 2, true, false},
      {"started from a batch file in cmd", 3, true, false},
      {"input piped in from cmd", 2, false, false},
      {"no console at all", 0, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(should_wait_before_closing(c.console_processes, c.input_is_console), c.waits)
        << c.situation;
}

}  // namespace
