// The console runner with the real interruption handling, each case in a
// child process of its own (a death test): an interruption stays held for
// the rest of the process.

#include "renaming/real_runner.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "console/interruption_line.h"
#include "platform/interruption.h"
#include "renaming/rename_sequence.h"
#include "renaming/rename_tally.h"
#include "support/temp_folder.h"

namespace {

// Standard output where SIGINT comes while the first line is written, once
// it is taken whole: as a Ctrl-C does on Windows, caught on a thread of its
// own, or a signal during a write that does not block.
class InterruptedOutput : public std::stringbuf {
 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::streamsize taken = std::stringbuf::xsputn(text, count);
    if (!raised_) {
      raised_ = true;
      raise(SIGINT);
    }
    return taken;
  }

 private:
  bool raised_ = false;
};

// Runs a subtask of two files in `folder`, interrupted during the first echo;
// exits 0 where the run stopped with that line alone shown and nothing wrong
// reported.
[[noreturn]] void run_interrupted_at_first_echo(const std::filesystem::path& folder) {
  if (chdir(folder.c_str()) != 0) std::_Exit(2);
  catch_interruptions(write_interruption_line);
  InterruptedOutput buffer;
  std::ostream out(&buffer);
  std::ostringstream err;
  RenameTally report(err);
  RealRunner runner(out, report);
  std::int64_t next_no = 1;
  const bool finished = rename_subtasks(0, {2}, next_no, runner);
  std::_Exit(!finished && buffer.str() == "ren subtask1_01.txt .1.in\n" && err.str().empty() ? 0
                                                                                              : 1);
}

// The line shown names a rename: it is made, and none after it.
TEST(RealRunnerDeathTest, AnInterruptionDuringAnEchoWaitsForItsRename) {
  TempFolder folder;
  folder.write("subtask1_01.txt", "1");
  folder.write("subtask1_02.txt", "2");
  EXPECT_EXIT(run_interrupted_at_first_echo(folder.path()), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(folder.entries(),
            (std::map<std::string, std::string>{{".1.in", "1"}, {"subtask1_02.txt", "2"}}));
}

}  // namespace
