/*
 * Starts the program with a preloaded shim, told through the environment to send SIGKILL at a
 * write, and collects the result.
 */
#include "support/killed_at_write_posix.h"

#include <signal.h>

#include "support/child_process_posix.h"

ProcessResult run_killed_at_write(const std::filesystem::path& folder, const std::string& input) {
  // AddressSanitizer would refuse to start with another library loaded ahead of its runtime, so
  // that check is switched off.
  return ChildProcess(RENUMBER_EXECUTABLE, {}, folder, input,
                      {"LD_PRELOAD=" RENUMBER_SIGNAL_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0",
                       "RENUMBER_SIGNAL_AT=write " + std::to_string(SIGKILL)})
      .wait();
}
