/*
 * Checks PassPlan, which works out a pass's names from numbers alone, against the renames that
 * rename_flat and rename_subtasks really issue. A recording runner logs those commands, and the
 * plan must rebuild each one from its number and map both of its names back. The second test
 * covers names that no such pass composes, which must give no number.
 */
#include "renaming/pass_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renaming/rename_sequence.h"
#include "support/recording_runner.h"
#include "support/run_configs.h"

namespace {

using Kind = PassPlan::Kind;

// Every command that a pass composes by number is the one that the rename
// sequence runs, and each of its names maps back to that number.
TEST(PassPlan, ComposesByNumberWhatTheSequenceRuns) {
  // Counts of 100 and 101 carry the file number past two digits, and the zero and negative counts
  // sit between subtasks that do have files.
  const struct {
    Kind kind;
    std::int32_t mode;
    std::vector<std::int32_t> counts;
    std::int64_t first_no;
  } cases[] = {
      {Kind::flat, 0, {12}, 1},
      {Kind::flat, 7, {101}, 1},
      {Kind::subtasks, 0, {3, 0, -4, 11, 1}, 13},
      {Kind::subtasks, 1, {100, 2}, 1},
  };
  for (const auto& c : cases) {
    RecordingRunner runner;
    // The rename call advances this copy, so c.first_no still holds the start for the plan.
    std::int64_t next_no = c.first_no;
    if (c.kind == Kind::flat)
      rename_flat(c.mode, c.counts[0], next_no, runner, nullptr, kPlainRun);
    else
      rename_subtasks(c.mode, c.counts, next_no, runner, nullptr);
    const PassPlan plan(c.kind, c.mode, c.counts, c.first_no, kFileWidth);
    ASSERT_EQ(plan.end_no(), next_no);
    ASSERT_EQ(runner.passes, std::vector<std::int64_t>{plan.planned()});
    std::int64_t number = c.first_no;
    for (const std::string& entry : runner.log) {
      // The log holds other entries too, and number may advance only once per rename.
      if (entry.rfind("run ", 0) != 0) continue;
      const command_line line = plan.command(number);
      EXPECT_EQ("run " + std::string(line.view()), entry);
      EXPECT_EQ(plan.target_number(line.target), number) << line.target;
      EXPECT_EQ(plan.source_number(line.source), number) << line.source;
      ++number;
    }
    // Without this, a log with too few runs would pass the loop unnoticed.
    EXPECT_EQ(number, plan.end_no());
  }
}

TEST(PassPlan, KnowsOnlyItsOwnNamesAsComposed) {
  const PassPlan subtasks(Kind::subtasks, 0, {3, 2}, 4, kFileWidth);  // .4.in to .8.in
  const PassPlan flat(Kind::flat, 1, {120}, 1, kFileWidth);
  // .3.in and .9.in lie just outside the range, and the twenty-digit number overflows 64 bits.
  for (const char* name :
       {".3.in", ".9.in", ".04.in", ".4.out", "4.in", ".4.in.txt", ".+5.in", ".-5.in", ".in",
        "..in", ".4.IN", ".99999999999999999999.in"})
    EXPECT_FALSE(subtasks.target_number(name)) << name;
  for (const char* name : {"subtask1_4.txt", "subtask1_1.txt", "subtask1_004.txt",
                           "subtask01_01.txt", "subtask3_01.txt", "subtask2_03.txt",
                           "subtask0_01.txt", "subtask1_01.TXT", "subtask_01.txt", "01.txt"})
    EXPECT_FALSE(subtasks.source_number(name)) << name;
  for (const char* name : {"1.txt", "00.txt", "001.txt", "121.txt", "subtask1_01.txt", "-1.txt"})
    EXPECT_FALSE(flat.source_number(name)) << name;
  // Subtask 1 takes 4 to 6 and subtask 2 takes 7 and 8, so its second file is 8.
  EXPECT_EQ(subtasks.source_number("subtask2_02.txt"), 8);
  EXPECT_EQ(flat.source_number("09.txt"), 9);
  EXPECT_EQ(flat.source_number("100.txt"), 100);
  EXPECT_EQ(flat.target_number(".120.out"), 120);
}

}  // namespace
