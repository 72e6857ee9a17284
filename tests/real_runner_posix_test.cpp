// RealRunner with the real interruption handling, each case in a
// child process of its own (a death test): an interruption stays held for
// the rest of the process.

#include "app/real_runner.h"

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
#include "renaming/command_line.h"
#include "renaming/rename_sequence.h"
#include "renaming/rename_tally.h"
#include "support/temp_folder.h"
#include "support/run_configs.h"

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
  const bool finished = rename_subtasks(0, {2}, next_no, runner, nullptr);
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

// The renames of one pass, step by step: 'm' one made, 'f' one that fails
// (its file, of subtask 2, is not there), 'd' one counted as done before (by the unfinished
// run that this one finishes). Then a SIGINT comes, between passes, and ends
// the process at once with the prepared line.
[[noreturn]] void interrupt_after_pass(const std::filesystem::path& folder,
                                       const std::string& steps) {
  if (chdir(folder.c_str()) != 0) std::_Exit(2);
  catch_interruptions(write_interruption_line);
  std::ostringstream out;
  std::ostringstream err;
  RenameTally tally(err);
  RealRunner runner(out, tally);
  runner.begin_pass(static_cast<std::int64_t>(steps.size()), nullptr);
  std::int64_t next_no = 1;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const command_line line =
        rename_command(SetNaming::subtask(steps[i] == 'f' ? 2 : 1, kFileWidth, TargetKind::in),
                       static_cast<std::int32_t>(i + 1), next_no);
    if (steps[i] == 'd') {
      runner.count_as_done(line);
    } else {
      runner.echo_command(line);
      runner.run_command(line);
    }
  }
  runner.end_pass();
  raise(SIGINT);
  std::_Exit(3);
}

// `text` as a regular expression that matches it alone.
std::string whole(const std::string& text) {
  std::string pattern = "^";
  for (const char c : text) {
    if (std::string(".[]()*+?{}|^$\\").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern + "$";
}

// The line that a signal between passes writes says what the tally held
// after the last rename made, whatever came after it in the pass; without a
// rename made, the run ends silently.
TEST(RealRunnerDeathTest, AnInterruptionBetweenPassesSaysWhatTheLastRenameLeft) {
  const struct {
    const char* steps;
    const char* err;
  } cases[] = {
      {"mm", "renumber: interrupted after 2 of 2 renames; the last was 'subtask1_02.txt' to "
             "'.2.in'\n"},
      {"mf", "renumber: interrupted after 2 of 2 renames; the last was 'subtask2_02.txt' to "
             "'.2.in'\n"},
      {"dm", "renumber: interrupted after 2 of 2 renames; the last was 'subtask1_02.txt' to "
             "'.2.in'\n"},
      {"md", "renumber: interrupted after 1 of 2 renames; the last was 'subtask1_01.txt' to "
             "'.1.in'\n"},
      {"mdd", "renumber: interrupted after 1 of 3 renames; the last was 'subtask1_01.txt' to "
              "'.1.in'\n"},
      {"dd", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    TempFolder folder;
    for (int i = 1; i <= 3; ++i) folder.write("subtask1_0" + std::to_string(i) + ".txt", "");
    EXPECT_EXIT(interrupt_after_pass(folder.path(), c.steps), ::testing::KilledBySignal(SIGINT),
                whole(c.err));
  }
}

}  // namespace
