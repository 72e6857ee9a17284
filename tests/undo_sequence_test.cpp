#include "record/undo_sequence.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "record/undo_plan.h"
#include "support/fake_folder.h"
#include "support/fake_record_store.h"
#include "support/recording_runner.h"

namespace {

using Log = std::vector<std::string>;

RunRecord record_of(const std::string& text) {
  const ParsedRecord parsed = parse_record("renumber run record 1\nfolder /data\n" + text);
  EXPECT_TRUE(parsed.record) << parsed.problem;
  return parsed.record.value_or(RunRecord{});
}

// A record of the current version, which lists each pass's sources and ids.
RunRecord current_record_of(const std::string& text) {
  const ParsedRecord parsed =
      parse_record("renumber run record 3\nfolder /data\nidentity 1:2\n" + text);
  EXPECT_TRUE(parsed.record) << parsed.problem;
  return parsed.record.value_or(RunRecord{});
}

Log undone(const RunRecord& record, FakeFolder& folder, int interrupt_after = -1) {
  UndoPlan plan;
  std::string reason;
  EXPECT_TRUE(plan_undo(record, folder, true, plan, reason)) << reason;
  RecordingRunner runner;
  runner.interrupt_after = interrupt_after;
  std::ostringstream err;
  RenameTally tally(err);
  undo_renames(record, plan, folder, runner, tally);
  EXPECT_EQ(runner.passes, std::vector<std::int64_t>{plan.count()});
  Log runs;
  for (const std::string& entry : runner.log)
    if (entry.rfind("run ", 0) == 0) runs.push_back(entry.substr(4));
  return runs;
}

TEST(UndoPlan, TakesBackOnlyWhatTheRunMadeLastFirst) {
  // The flat set of 3 (.2.in taken before, so its rename failed), then two
  // subtasks of .out files; 6 failed; the run stopped after 7 of 8.
  const RunRecord record = record_of(
      "pass flat 0 3\ntaken 2\nfailed 2\n"
      "pass subtasks 1 2 3\ntaken -\nfailed 6\nend interrupted 7\n");
  FakeFolder folder;
  folder.names = {".1.in",  ".2.in",  ".3.in",  ".4.out", ".5.out", ".6.out", ".7.out",
                  ".8.out", ".4.in",  ".9.out", ".07.out", "01.txt", "notes", ".3.out"};
  EXPECT_EQ(undone(record, folder),
            (Log{"ren .7.out subtask2_02.txt", "ren .5.out subtask1_02.txt",
                 "ren .4.out subtask1_01.txt", "ren .3.in 03.txt", "ren .1.in 01.txt"}));
  EXPECT_EQ(folder.listings, 1);
}

// The run renamed 02.TXT and SUBTASK1_01.txt by their composed names, in a
// folder that ignores case: each gets its own spelling back.
TEST(UndoPlan, GivesASourceSpeltInAnotherCaseItsSpellingBack) {
  const RunRecord record = record_of(
      "pass flat 0 2\nspelled 2 02.TXT\ntaken -\n"
      "pass subtasks 0 2\nspelled 3 SUBTASK1_01.txt\ntaken -\nend finished 4\n");
  FakeFolder folder;
  folder.names = {".1.in", ".2.in", ".3.in", ".4.in"};
  EXPECT_EQ(undone(record, folder),
            (Log{"ren .4.in subtask1_02.txt", "ren .3.in SUBTASK1_01.txt", "ren .2.in 02.TXT",
                 "ren .1.in 01.txt"}));
}

TEST(UndoPlan, AfterAKilledRunTakesBackEveryMadeNameThatIsThere) {
  const RunRecord record = record_of("pass subtasks 0 2147483647 5\ntaken 3\n");
  FakeFolder folder;
  folder.names = {".1.in", ".3.in", ".2147483648.in", ".2147483652.in", ".2147483653.in"};
  EXPECT_EQ(undone(record, folder),
            (Log{"ren .2147483652.in subtask2_05.txt", "ren .2147483648.in subtask2_01.txt",
                 "ren .1.in subtask1_01.txt"}));
}

// Killed between the link and the unlink of the fallback, rename 2 left its
// file under both names; 3 has an old name that was taken since, by another
// file than the one that its new name holds, which its id shows the run's.
TEST(UndoPlan, PutsBackARenameCutShortAndLeavesATakenOldNameToTheRename) {
  const RunRecord record =
      current_record_of("pass subtasks 0 3\ntaken -\nsources 1-3\nids 11 +1 +1\n");
  FakeFolder folder;
  folder.names = {".1.in", ".2.in", "subtask1_02.txt", ".3.in", "subtask1_03.txt"};
  folder.ids = {{".1.in", 11}, {".2.in", 12}, {"subtask1_02.txt", 12}, {".3.in", 13},
                {"subtask1_03.txt", 20}};
  folder.second_links = {".2.in"};
  EXPECT_EQ(undone(record, folder),
            (Log{"ren .3.in subtask1_03.txt", "ren .1.in subtask1_01.txt"}));
  EXPECT_EQ(folder.names.count(".2.in"), 0u);
  EXPECT_EQ(folder.names.count("subtask1_02.txt"), 1u);
}

// Killed in its first rename, between the link and the unlink: putting that
// one back is the whole undo, not "nothing to undo".
TEST(UndoPlan, APutBackRenameCutShortIsTheUndoOfARunThatMadeNoOther) {
  const RunRecord record = record_of("pass subtasks 0 3\ntaken -\n");
  FakeFolder folder;
  folder.names = {".1.in", "subtask1_01.txt", "subtask1_02.txt", "subtask1_03.txt"};
  folder.second_links = {".1.in"};
  UndoPlan plan;
  std::string reason;
  ASSERT_TRUE(plan_undo(record, folder, true, plan, reason));
  EXPECT_EQ(plan.count(), 0);
  EXPECT_EQ(plan.repaired, 1);
  EXPECT_FALSE(plan.empty());
  EXPECT_EQ(folder.names.count(".1.in"), 0u);
}

TEST(UndoPlan, StopsAfterTheRenameInHandWhenInterrupted) {
  const RunRecord record = record_of("pass flat 0 4\ntaken -\nend finished 4\n");
  FakeFolder folder;
  folder.names = {".1.in", ".2.in", ".3.in", ".4.in"};
  EXPECT_EQ(undone(record, folder, 2), (Log{"ren .4.in 04.txt", "ren .3.in 03.txt"}));
}

// As in a run: an interruption that cuts an echo short (blocked on a full
// pipe) comes before that line's rename begins, which is not made.
TEST(UndoPlan, InterruptedWhileEchoingDoesNotRunThatLine) {
  const RunRecord record = record_of("pass flat 0 3\ntaken -\nend finished 3\n");
  FakeFolder folder;
  folder.names = {".1.in", ".2.in", ".3.in"};
  UndoPlan plan;
  std::string reason;
  ASSERT_TRUE(plan_undo(record, folder, true, plan, reason)) << reason;
  RecordingRunner runner;
  runner.interrupt_at_echo = 2;
  std::ostringstream err;
  RenameTally tally(err);
  EXPECT_FALSE(undo_renames(record, plan, folder, runner, tally));
  EXPECT_EQ(runner.log,
            (Log{"echo ren .3.in 03.txt", "run ren .3.in 03.txt", "echo ren .2.in 02.txt"}));
}

TEST(UndoPlan, ReportsAFolderThatCannotBeRead) {
  const RunRecord record = record_of("pass flat 0 4\ntaken -\n");
  FakeFolder folder;
  folder.unreadable = "Permission denied";
  UndoPlan plan;
  std::string reason;
  EXPECT_FALSE(plan_undo(record, folder, true, plan, reason));
  EXPECT_EQ(reason, "Permission denied");
}

// Each file of the run that is under neither name now: named, "last"
// first, the renames of the rest made. One whose old name is back and new
// name gone was never made, or is back already.
TEST(UndoPlan, NamesEveryFileOfTheRunThatIsUnderNeitherName) {
  const struct {
    const char* record;
    std::set<std::string> names;
    Log renames;
    Log missing;  // as report_missing() names them
  } cases[] = {
      // .2.in moved away after a finished run.
      {"pass flat 0 3\ntaken -\nend finished 3\n", {".1.in", ".3.in"},
       {"ren .3.in 03.txt", "ren .1.in 01.txt"},
       {"renumber: cannot put back '02.txt': '.2.in' is not there"}},
      // Taken before, failed, past where the run got, never made: not missing.
      {"pass flat 0 5\ntaken 2\nfailed 3\nend interrupted 4\n", {"04.txt"}, {},
       {"renumber: cannot put back '01.txt': '.1.in' is not there"}},
      // Killed: it got at least as far as its last new name there.
      {"pass flat 0 3\ntaken -\npass subtasks 1 4\ntaken -\n", {".1.in", ".5.out"},
       {"ren .5.out subtask1_02.txt", "ren .1.in 01.txt"},
       {"renumber: cannot put back 'subtask1_01.txt': '.4.out' is not there",
        "renumber: cannot put back '03.txt': '.3.in' is not there",
        "renumber: cannot put back '02.txt': '.2.in' is not there"}},
      {"pass flat 0 3\ntaken -\n", {}, {}, {}},
      // A stale listing called .2.in taken, and the run made it all the same.
      {"renumber run record 2\nfolder /data\nidentity 1:2\n"
       "pass flat 0 3\ntaken 2-3\nmade 2\nend finished 3\n",
       {".1.in", ".2.in", ".3.in"}, {"ren .2.in 02.txt", "ren .1.in 01.txt"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    const std::string text = c.record;
    const RunRecord record =
        text.rfind("renumber", 0) == 0 ? parse_record(text).record.value() : record_of(text);
    FakeFolder folder;
    folder.names = c.names;
    EXPECT_EQ(undone(record, folder), c.renames);
    UndoPlan plan;
    std::string reason;
    ASSERT_TRUE(plan_undo(record, folder, false, plan, reason));
    std::ostringstream err;
    RenameTally report(err);
    report_missing(record, plan, report);
    Log missing;
    for (std::istringstream lines(err.str()); std::getline(lines, missing.emplace_back());) {
    }
    missing.pop_back();
    EXPECT_EQ(missing, c.missing);
    EXPECT_EQ(report.failures(), static_cast<std::int64_t>(c.missing.size()));
    EXPECT_EQ(plan.empty(), c.renames.empty() && c.missing.empty());
  }
}

TEST(UndoPlan, NamesTenFilesThatCannotBePutBackAndCountsTheRest) {
  const RunRecord record = record_of("pass subtasks 0 100000\ntaken -\nend finished 100000\n");
  FakeFolder folder;
  UndoPlan plan;
  std::string reason;
  ASSERT_TRUE(plan_undo(record, folder, true, plan, reason));
  std::ostringstream err;
  RenameTally report(err);
  report_missing(record, plan, report);
  EXPECT_EQ(report.failures(), 100000);
  EXPECT_EQ(err.str().substr(0, err.str().find('\n')),
            "renumber: cannot put back 'subtask1_100000.txt': '.100000.in' is not there");
  EXPECT_NE(err.str().find("\nrenumber: and 99990 more files of the run cannot be put back"),
            std::string::npos)
      << err.str();
}

TEST(ReversedCommand, SwapsTheNames) {
  std::int64_t next_no = 12;
  const command_line line = reversed_command(
      rename_command(SetNaming::subtask(3, kFileWidth, TargetKind::out), 100, next_no));
  EXPECT_EQ(line.view(), "ren .12.out subtask3_100.txt");
  EXPECT_STREQ(line.source, ".12.out");
  EXPECT_STREQ(line.target, "subtask3_100.txt");
}

}  // namespace

// A name that the run did not put there is told of once by an undo, though
// the record dropped on its way and the one it takes back both find it.
TEST(UndoPlan, TellsOfANameLeftAloneOnceAnUndo) {
  const RunRecord killed = current_record_of("pass flat 0 3\ntaken -\nsources 1-2\n");
  FakeFolder folder;
  folder.names = {"01.txt", "02.txt", ".3.in", ".4.in"};
  UndoPlan plan;
  std::string reason;
  ASSERT_TRUE(plan_undo(killed, folder, false, plan, reason)) << reason;
  std::ostringstream err;
  std::set<std::string> said;
  report_others(killed, plan, err, said);
  EXPECT_EQ(err.str(), "renumber: left '.3.in' as it is: the run did not put it there\n");
  const RunRecord older = current_record_of("pass flat 0 4\ntaken -\nsources 1-2\n");
  ASSERT_TRUE(plan_undo(older, folder, false, plan, reason)) << reason;
  report_others(older, plan, err, said);
  EXPECT_EQ(err.str(), "renumber: left '.3.in' as it is: the run did not put it there\n"
                       "renumber: left '.4.in' as it is: the run did not put it there\n");
}
