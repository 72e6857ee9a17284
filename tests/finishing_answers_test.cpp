#include "record/finishing_answers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/fake_folder.h"
#include "support/fake_record_store.h"

namespace {

RunRecord record_of(const std::string& text) {
  const ParsedRecord parsed = parse_record("renumber run record 2\nfolder /data\nidentity 1:2\n" + text);
  EXPECT_TRUE(parsed.record) << parsed.problem;
  return parsed.record.value_or(RunRecord{});
}

// The answers as the dialogue gives them, "?" for one that it asks; "none"
// where the run cannot be finished.
std::string finishing(const std::string& record, std::set<std::string> names,
                      bool case_blind = false) {
  FakeFolder folder;
  folder.names = std::move(names);
  const auto found = answers_to_finish(record_of(record), folder, case_blind);
  if (!found) return "none";
  std::string text;
  for (const GivenAnswer& answer : found->answers)
    text += (text.empty() ? "" : " ") + (answer ? std::to_string(*answer) : std::string("?"));
  return text + (found->counted ? " (counted)" : "");
}

// The flat set of 2 and two subtasks of 3 and 2, killed after rename 3.
const std::string kKilled = "pass flat 1 2\ntaken -\npass subtasks 0 3 2\ntaken -\n";

TEST(FinishingAnswers, AreTheUnfinishedRunsWhenOnlyItsFilesAreLeft) {
  EXPECT_EQ(finishing(kKilled, {".1.out", ".2.out", ".3.in", "subtask1_02.txt", "subtask1_03.txt",
                                "subtask2_01.txt", "subtask2_02.txt", "notes.txt", "subtask1.txt"}),
            "0 1 2 0 2 3 2");
  EXPECT_EQ(finishing("pass subtasks 1 2\ntaken -\nend interrupted 1\n", {}), "1 1 1 2");
}

// Stopped in its flat pass or between the passes: the subtask sets are
// counted in the folder, numbered on from the flat set, and their mode asked.
TEST(FinishingAnswers, CountTheSubtaskSetsOfARunStoppedBeforeItsSubtaskPass) {
  const std::set<std::string> subtasks = {"subtask1_01.txt", "subtask1_02.txt", "subtask2_01.txt"};
  std::set<std::string> half = subtasks;
  half.insert({".1.in", "02.txt", "03.txt"});
  const struct {
    std::string record;
    std::set<std::string> names;
    const char* answers;
  } cases[] = {
      {"pass flat 0 3\ntaken -\n", half, "0 0 3 ? 2 2 1 (counted)"},
      {"pass flat 0 3\ntaken -\nend input-ended 3\n", subtasks, "0 0 3 ? 2 2 1 (counted)"},
      {"pass flat 0 3\ntaken -\nend interrupted 1\n", half, "0 0 3 ? 2 2 1 (counted)"},
      {"pass flat 0 3\ntaken -\nend input-ended 3\n", {}, "0 0 3 ? 0 (counted)"},
      {"pass flat 0 3\ntaken -\n", {"subtask2_01.txt"}, "none"},        // a gap
      {"pass flat 0 3\ntaken -\n", {"subtask1_1.txt"}, "none"},         // another width
      {"pass flat 0 3\ntaken -\n", {"04.txt"}, "none"},                 // past the flat set
      {"pass flat 0 3\ntaken -\nend input-ended 3\n", {"02.txt"}, "none"},  // back since
      {"pass flat 0 3\ntaken -\nend finished 3\n", subtasks, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(finishing(c.record, c.names), c.answers) << c.record;
}

// Where the folder finds names whatever their case (Windows), a file of the
// run's spelt in another case is one that it has still to rename.
TEST(FinishingAnswers, TakeTheRunsFilesInAnotherCaseWhereNamesAreCaseBlind) {
  EXPECT_EQ(finishing(kKilled,
                      {".1.out", ".2.out", ".3.in", "SUBTASK1_02.TXT", "Subtask1_03.txt",
                       "subtask2_01.TXT", "subtask2_02.txt"},
                      true),
            "0 1 2 0 2 3 2");
  for (const char* outside : {"SUBTASK3_01.TXT", "SUBTASK1_2.TXT", "03.TXT"})
    EXPECT_EQ(finishing(kKilled, {outside}, true), "none") << outside;
}

TEST(FinishingAnswers, AreNoneWhereTheRecordOrTheFolderTellsOfAnotherRun) {
  const struct {
    std::string record;
    std::set<std::string> names;
  } cases[] = {
      {kKilled + "end finished 7\n", {}},
      {kKilled, {"subtask3_01.txt"}},                      // a set outside the run
      {kKilled, {"subtask1_04.txt"}},                      // a file past its set
      {kKilled, {"subtask1_2.txt"}},                       // in another width
      {kKilled, {"03.txt"}},
      {kKilled + "end interrupted 4\n", {"subtask1_02.txt"}},  // back after the run made it
  };
  for (const auto& c : cases) EXPECT_EQ(finishing(c.record, c.names), "none") << c.record;
  FakeFolder unreadable;
  unreadable.unreadable = "Permission denied";
  EXPECT_FALSE(answers_to_finish(record_of(kKilled), unreadable, false));
}

}  // namespace
