/*
 * Checks the order in which the flat and the subtask renames hand their lines to a runner, and how
 * they number the new names. Each test passes a recording runner, whose log keeps echoes and
 * renames in one sequence, so that a wrong order shows as well as a wrong name. The counter goes
 * in by reference and comes back as the next free number, which lets one pass carry on where
 * another stopped. A false result means that an interruption ended the pass early.
 */
#include "renaming/rename_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/recording_runner.h"
#include "support/run_configs.h"

namespace {

using Log = std::vector<std::string>;

TEST(RenameFlat, RunsEachFileInOrderWithoutEcho) {
  RecordingRunner runner;
  std::int64_t next_no = 1;
  rename_flat(0, 3, next_no, runner, nullptr, kPlainRun);
  EXPECT_EQ(runner.log,
            (Log{"run ren 01.txt .1.in", "run ren 02.txt .2.in", "run ren 03.txt .3.in"}));
  EXPECT_EQ(next_no, 4);
}

// Shown, the flat set is echoed line by line before each rename, as the
// subtask sets are, and an interruption while a line is echoed stops the
// pass before that line's rename.
TEST(RenameFlat, ShownEchoesEachLineBeforeItRuns) {
  RecordingRunner runner;
  std::int64_t next_no = 1;
  EXPECT_TRUE(rename_flat(1, 2, next_no, runner, nullptr, kVerboseRun));
  EXPECT_EQ(runner.log, (Log{"echo ren 01.txt .1.out", "run ren 01.txt .1.out",
                             "echo ren 02.txt .2.out", "run ren 02.txt .2.out"}));

  RecordingRunner interrupted;
  interrupted.interrupt_at_echo = 2;
  // The pass above left the counter at 3, so it is set back for the names to begin at .1.in again.
  next_no = 1;
  EXPECT_FALSE(rename_flat(0, 3, next_no, interrupted, nullptr, kVerboseRun));
  EXPECT_EQ(interrupted.log,
            (Log{"echo ren 01.txt .1.in", "run ren 01.txt .1.in", "echo ren 02.txt .2.in"}));
}

TEST(RenameFlat, CountBelowOneRenamesNothing) {
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int,
  // and the list's elements must share one type.
  for (const std::int32_t count : {0, -1, -2147483647 - 1}) {
    RecordingRunner runner;
    std::int64_t next_no = 5;
    rename_flat(1, count, next_no, runner, nullptr, kPlainRun);
    EXPECT_TRUE(runner.log.empty());
    EXPECT_EQ(next_no, 5);
  }
}

TEST(RenameSubtasks, EchoesEachLineBeforeItRunsAndContinuesTheSeries) {
  RecordingRunner runner;
  std::int64_t next_no = 5;
  rename_subtasks(1, {2, 3}, next_no, runner, nullptr);
  // File numbers restart in each subtask while the new numbers run on: 2 files take 5 and 6, the
  // next 3 take 7 to 9.
  EXPECT_EQ(runner.log, (Log{
                            "echo ren subtask1_01.txt .5.out",
                            "run ren subtask1_01.txt .5.out",
                            "echo ren subtask1_02.txt .6.out",
                            "run ren subtask1_02.txt .6.out",
                            "echo ren subtask2_01.txt .7.out",
                            "run ren subtask2_01.txt .7.out",
                            "echo ren subtask2_02.txt .8.out",
                            "run ren subtask2_02.txt .8.out",
                            "echo ren subtask2_03.txt .9.out",
                            "run ren subtask2_03.txt .9.out",
                        }));
  EXPECT_EQ(next_no, 10);
}

TEST(RenameSubtasks, EmptySubtaskTakesNoNumber) {
  RecordingRunner runner;
  std::int64_t next_no = 1;
  // A subtask's number is its place in the list, so the fourth count still names subtask4, though
  // its file takes number 2.
  rename_subtasks(0, {1, 0, -4, 1}, next_no, runner, nullptr);
  EXPECT_EQ(runner.log, (Log{"echo ren subtask1_01.txt .1.in", "run ren subtask1_01.txt .1.in",
                             "echo ren subtask4_01.txt .2.in", "run ren subtask4_01.txt .2.in"}));
}

TEST(RenameSubtasks, FileNumbersOfThreeDigitsAreNotCut) {
  RecordingRunner runner;
  std::int64_t next_no = 1;
  rename_subtasks(0, {100}, next_no, runner, nullptr);
  // Each file logs an echo and then a run, so file n's run stands at index 2n - 1: 197 for file
  // 99, 199 for file 100.
  ASSERT_EQ(runner.log.size(), 200u);
  EXPECT_EQ(runner.log[197], "run ren subtask1_99.txt .99.in");
  EXPECT_EQ(runner.log[199], "run ren subtask1_100.txt .100.in");
}

// An interruption that comes while a line is echoed stops the sequence
// before that line's rename begins.
TEST(RenameSubtasks, InterruptedWhileEchoingDoesNotRunThatLine) {
  RecordingRunner runner;
  runner.interrupt_at_echo = 2;
  std::int64_t next_no = 1;
  EXPECT_FALSE(rename_subtasks(0, {3}, next_no, runner, nullptr));
  EXPECT_EQ(runner.log, (Log{"echo ren subtask1_01.txt .1.in", "run ren subtask1_01.txt .1.in",
                             "echo ren subtask1_02.txt .2.in"}));
}

}  // namespace
