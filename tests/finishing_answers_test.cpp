#include "renaming/finishing_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_record_store.h"

namespace {

using Answers = std::vector<std::int32_t>;

RunRecord record_of(const std::string& text) {
  const ParsedRecord parsed = parse_record("renumber run record 1\nfolder /data\n" + text);
  EXPECT_TRUE(parsed.record) << parsed.problem;
  return parsed.record.value_or(RunRecord{});
}

// The flat set of 2 and two subtasks of 3 and 2, killed after rename 3.
const std::string kKilled = "pass flat 1 2\ntaken -\npass subtasks 0 3 2\ntaken -\n";

TEST(FinishingAnswers, AreTheUnfinishedRunsWhenOnlyItsFilesAreLeft) {
  FakeFolderView folder;
  folder.names = {".1.out", ".2.out", ".3.in",       "subtask1_02.txt", "subtask1_03.txt",
                  "subtask2_01.txt", "subtask2_02.txt", "notes.txt",    "subtask1.txt"};
  EXPECT_EQ(answers_to_finish(record_of(kKilled), folder, false), (Answers{0, 1, 2, 0, 2, 3, 2}));
  EXPECT_EQ(answers_to_finish(record_of("pass subtasks 1 2\ntaken -\nend interrupted 1\n"),
                              folder = FakeFolderView(), false),
            (Answers{1, 1, 1, 2}));
}

// Where the folder finds names whatever their case (Windows), a file of the
// run's spelt in another case is one that it has still to rename.
TEST(FinishingAnswers, TakeTheRunsFilesInAnotherCaseWhereNamesAreCaseBlind) {
  FakeFolderView folder;
  folder.names = {".1.out", ".2.out", ".3.in", "SUBTASK1_02.TXT", "Subtask1_03.txt",
                  "subtask2_01.TXT", "subtask2_02.txt"};
  EXPECT_EQ(answers_to_finish(record_of(kKilled), folder, true), (Answers{0, 1, 2, 0, 2, 3, 2}));
  for (const char* outside : {"SUBTASK3_01.TXT", "SUBTASK1_2.TXT", "03.TXT"}) {
    folder.names = {outside};
    EXPECT_FALSE(answers_to_finish(record_of(kKilled), folder, true)) << outside;
  }
}

TEST(FinishingAnswers, AreNoneWhereTheRecordOrTheFolderTellsOfAnotherRun) {
  const struct {
    std::string record;
    std::set<std::string> names;
  } cases[] = {
      {kKilled + "end finished 7\n", {}},
      {"pass flat 0 2\ntaken -\n", {}},                    // the subtask answers were never kept
      {kKilled, {"subtask3_01.txt"}},                      // a set outside the run
      {kKilled, {"subtask1_04.txt"}},                      // a file past its set
      {kKilled, {"subtask1_2.txt"}},                       // in another width
      {kKilled, {"03.txt"}},
      {kKilled + "end interrupted 4\n", {"subtask1_02.txt"}},  // back after the run made it
  };
  for (const auto& c : cases) {
    FakeFolderView folder;
    folder.names = c.names;
    EXPECT_FALSE(answers_to_finish(record_of(c.record), folder, false)) << c.record;
  }
  FakeFolderView unreadable;
  unreadable.unreadable = true;
  EXPECT_FALSE(answers_to_finish(record_of(kKilled), unreadable, false));
}

}  // namespace
