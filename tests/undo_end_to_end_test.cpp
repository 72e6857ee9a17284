// --undo and the rerun of an unfinished run, with the real executable and
// its record in the tests' own state folder.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/end_to_end.h"
#include "support/folder_records.h"
#include "support/state_home.h"

namespace {

namespace fs = std::filesystem;

const std::string kCannotFinish =
    "renumber: --auto cannot finish the unfinished run in this folder; type its answers to "
    "finish it, or take it back with --undo";

class UndoRun : public EndToEnd {
 protected:
  ProcessResult undo(std::vector<std::string> more = {}) {
    more.insert(more.begin(), "--undo");
    return run("", more);
  }
  // The folder's latest record.
  fs::path record() const {
    const std::vector<fs::path> records = records_of(folder.path());
    EXPECT_FALSE(records.empty()) << "no record";
    return records.empty() ? fs::path() : records.back();
  }
  std::string lines(const std::vector<std::string>& texts) const {
    std::string joined;
    for (const std::string& text : texts) joined += text + console_line_end();
    return joined;
  }
};

TEST_F(UndoRun, TakesBackACleanRunAndThenHasNothingLeft) {
  make({"01.txt", "02.txt", "subtask1_01.txt", "subtask1_02.txt", "subtask2_01.txt"});
  folder.write("notes.txt", "not data");
  const Entries before = folder.entries();
  ASSERT_EQ(run("0 0 2 0 2 2 1").status, 0);

  const ProcessResult r = undo();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, lines({"ren .5.in subtask2_01.txt", "ren .4.in subtask1_02.txt",
                          "ren .3.in subtask1_01.txt", "ren .2.in 02.txt", "ren .1.in 01.txt"}));
  EXPECT_EQ(folder.entries(), before);
  EXPECT_TRUE(records_of(folder.path()).empty()) << "the record is dropped";

  const ProcessResult again = undo();
  EXPECT_EQ(again.status, 6);
  EXPECT_EQ(again.out, "");
  expect_errors(again.err, {"renumber: nothing to undo in this folder"});
  EXPECT_EQ(folder.entries(), before);
}

// .2.in was taken and subtask1_04.txt missing before the run; .6.in was
// taken and subtask1_06.txt missing too, so the undo must not take .6.in
// for a name that the run made.
// Where the folder finds a name whatever its case (Windows, wine), a data
// file spelt in another case is renamed by its composed name; the undo gives
// it its own spelling back. (exFAT on Linux: file_systems_posix_test.)
TEST_F(UndoRun, GivesAFileSpeltInAnotherCaseItsOwnSpellingBack) {
  make({"01.txt", "02.TXT", "Subtask1_01.txt"});
  if (!fs::exists(folder.path() / "02.txt"))
    GTEST_SKIP() << "the test folder tells names apart by their case";
  const Entries before = folder.entries();
  ASSERT_EQ(run("0 0 2 0 1 1").status, 0);

  const ProcessResult r = undo();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, lines({"ren .3.in Subtask1_01.txt", "ren .2.in 02.TXT", "ren .1.in 01.txt"}));
  EXPECT_EQ(folder.entries(), before);
}

TEST_F(UndoRun, NeverMovesWhatTheRunDidNotMake) {
  make({"subtask1_01.txt", "subtask1_02.txt", "subtask1_03.txt", "subtask1_05.txt"});
  folder.write(".2.in", "taken before");
  folder.write(".6.in", "taken before too");
  const Entries before = folder.entries();
  const ProcessResult r = run("1 0 1 7");
  EXPECT_EQ(r.status, 1);
  // Made under a new name after the run, and beyond where the run got:
  folder.write(".8.in", "made since");

  const ProcessResult u = undo();
  EXPECT_EQ(u.status, 0) << u.err;
  EXPECT_EQ(u.out, lines({"ren .5.in subtask1_05.txt", "ren .3.in subtask1_03.txt",
                          "ren .1.in subtask1_01.txt"}));
  Entries expected = before;
  expected[".8.in"] = "made since";
  EXPECT_EQ(folder.entries(), expected);
}

TEST_F(UndoRun, RefusesAnOldNameTakenSinceAndFinishesWhenRunAgain) {
  make({"subtask1_01.txt", "subtask1_02.txt", "subtask1_03.txt"});
  const Entries before = folder.entries();
  ASSERT_EQ(run("1 0 1 3").status, 0);
  folder.write("subtask1_02.txt", "new");

  const Entries renamed = folder.entries();

  // Looked at first: nothing is renamed while an old name is taken.
  for (int again = 0; again < 2; ++again) {
    const ProcessResult u = undo();
    EXPECT_EQ(u.status, 1);
    EXPECT_EQ(u.out, "");
    expect_errors(u.err, {"renumber: cannot undo the latest run: the old name of one of its "
                          "files is taken by another file: 'subtask1_02.txt'",
                          "renumber: nothing was renamed; move that file away, then run "
                          "renumber --undo again"});
    EXPECT_EQ(folder.entries(), renamed);
  }

  fs::remove(folder.path() / "subtask1_02.txt");
  const ProcessResult done = undo();
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.out, lines({"ren .3.in subtask1_03.txt", "ren .2.in subtask1_02.txt",
                             "ren .1.in subtask1_01.txt"}));
  EXPECT_EQ(folder.entries(), before);
  EXPECT_EQ(undo().status, 6);
}

TEST_F(UndoRun, DryRunShowsTheRenamesAndKeepsEverything) {
  make({"subtask1_01.txt", "subtask1_02.txt"});
  const Entries before = folder.entries();
  ASSERT_EQ(run("1 1 1 2").status, 0);
  const Entries renamed = folder.entries();
  folder.write("subtask1_01.txt", "new");

  const ProcessResult blocked = undo({"-n"});
  EXPECT_EQ(blocked.status, 1);
  EXPECT_EQ(blocked.out, "");
  EXPECT_EQ(lines_of(blocked.err).size(), 2u) << blocked.err;
  fs::remove(folder.path() / "subtask1_01.txt");
  EXPECT_EQ(folder.entries(), renamed);

  const ProcessResult dry = undo({"-n"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, lines({"ren .2.out subtask1_02.txt", "ren .1.out subtask1_01.txt"}));
  expect_errors(dry.err,
                {"renumber: dry run: 2 renames planned, 0 would fail; nothing was renamed"});
  EXPECT_EQ(folder.entries(), renamed);
  EXPECT_EQ(undo().status, 0);
  EXPECT_EQ(folder.entries(), before);
}

TEST_F(UndoRun, HasNothingToUndoWhereOnlyDryRunsOrNoRunsWere) {
  make({"subtask1_01.txt"});
  expect_errors(undo().err, {"renumber: nothing to undo in this folder"});
  ASSERT_EQ(run("1 0 1 1", {"-n"}).status, 0);
  ASSERT_EQ(run("1 0 1", {}).status, 2);  // input ended before the pass began
  const ProcessResult r = undo();
  EXPECT_EQ(r.status, 6);
  expect_errors(r.err, {"renumber: nothing to undo in this folder"});
  EXPECT_EQ(folder.entries(), (Entries{{"subtask1_01.txt", "data of subtask1_01.txt"}}));
  EXPECT_TRUE(records_of(folder.path()).empty());
}

TEST_F(UndoRun, RefusesARecordItCannotUseAndRenamesNothing) {
  make({"subtask1_01.txt", "subtask1_02.txt"});
  ASSERT_EQ(run("1 0 1 2").status, 0);
  const fs::path file = record();
  const std::string good = read_file(file);
  const Entries renamed = folder.entries();

  // Another folder's record, under this folder's name.
  TempFolder other;
  write_file(other.path() / "subtask1_01.txt", "other data");
  ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, other.path(), "1 0 1 1").status, 0);
  ASSERT_EQ(records_of(other.path()).size(), 1u);
  const std::string others = read_file(records_of(other.path())[0]);
  ASSERT_FALSE(others.empty());

  // The first lines but the time the run began, as records before had them.
  const std::string head = good.substr(0, good.find("began "));
  const auto without_began = [](std::string text) {
    const std::size_t at = text.find("\nbegan ");
    if (at != std::string::npos) text.erase(at + 1, text.find('\n', at + 1) - at);
    return text;
  };
  const struct {
    std::string text;
    std::string problem;
  } cases[] = {
      {std::string("\x89PNG\r\n\x1a\n", 8), "line 1: not a record of renumber's"},
      {others, "it is another folder's"},
      {head + "pass subtasks 0 2147483648\ntaken -\n", "line 4: an answer out of range"},
      {head + "pass subtasks 0 2\ntaken -\nfailed 3\n", "line 6: a failed rename out of range"},
  };
  for (const auto& c : cases) {
    write_file(file, c.text);
    const ProcessResult r = undo();
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(r.out, "");
    expect_errors(r.err, {"renumber: cannot use the record '" + file.string() + "': " + c.problem});
    EXPECT_EQ(folder.entries(), renamed);
  }
  // A real run is not held up by a bad record; it makes the new latest.
  make({"subtask1_03.txt"});
  const ProcessResult r = run("1 0 1 3");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(without_began(read_file(record())).rfind(head + "pass subtasks 0 3\ntaken 1-2\n", 0),
            0u);
}

// A record cut short by a full disk or a power cut, or left empty by a run
// killed as it began it: its tail not written whole is not the record's, and
// one that holds no pass never renamed anything and is passed over.
TEST_F(UndoRun, TakesBackWhatTheWholeLinesOfARecordHoldAndPassesOverAnEmptyOne) {
  make({"01.txt", "02.txt"});
  const Entries before = folder.entries();
  ASSERT_EQ(run("0 0 2 0 0").status, 0);
  const std::string good = read_file(record());
  const Entries renamed = folder.entries();
  const std::string head = good.substr(0, good.find("pass "));
  const struct {
    const char* what;
    std::string text;
    int status;  // of the undo
    bool back;   // whether the files are back
  } cases[] = {
      {"cut in its end line", good.substr(0, good.size() - 3), 0, true},
      {"NULs after its last line", good.substr(0, good.find("end ")) + std::string(8, '\0'), 0,
       true},
      {"empty", "", 6, false},
      {"cut in its first line", good.substr(0, 9), 6, false},
      {"cut before its first pass", head + "pass fl", 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = record();
    write_file(file, c.text);
    const ProcessResult r = undo();
    EXPECT_EQ(r.status, c.status) << r.err;
    if (!c.back) expect_errors(r.err, {"renumber: nothing to undo in this folder"});
    EXPECT_EQ(folder.entries(), c.back ? before : renamed);
    EXPECT_TRUE(records_of(folder.path()).empty());
    // Renamed again as the run left them: the record's ids are those files'.
    if (c.back)
      for (const char* name : {"01.txt", "02.txt"})
        fs::rename(folder.path() / name, folder.path() / (std::string(".") + name[1] + ".in"));
    write_file(file, good);
  }
}

// A record cut before its first pass holds no unfinished run for --auto to
// finish: it counts the folder as ever.
TEST_F(UndoRun, AutoCountsTheFolderOverARecordCutBeforeItsFirstPass) {
  make({"subtask1_01.txt"});
  ASSERT_EQ(run("1 1 1 1").status, 0);
  const std::string text = read_file(record());
  write_file(record(), text.substr(0, text.find("pass ")));
  make({"01.txt", "02.txt"});
  const ProcessResult r = run("0 0\n", {"--auto"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.entries().count(".2.in"), 1u);
}

// The second run's renames all fail, their old names being gone.
TEST_F(UndoRun, ARunThatRenamesNothingLeavesTheLastRunToUndo) {
  make({"01.txt", "02.txt"});
  const Entries before = folder.entries();
  ASSERT_EQ(run("0 0 2 0 0").status, 0);
  const std::string first = read_file(record());

  const ProcessResult r = run("0 1 2 0 0");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(lines_of(r.err).back(), "renumber: 2 of 2 renames failed");
  EXPECT_EQ(read_file(record()), first);

  const ProcessResult u = undo();
  EXPECT_EQ(u.status, 0) << u.err;
  EXPECT_EQ(u.out, lines({"ren .2.in 02.txt", "ren .1.in 01.txt"}));
  EXPECT_EQ(folder.entries(), before);
}

TEST_F(UndoRun, ARerunFinishesARunWhoseInputEndedAndBothAreTakenBack) {
  make({"01.txt", "02.txt", "03.txt", "subtask1_01.txt", "subtask1_02.txt"});
  const Entries before = folder.entries();
  const ProcessResult first = run("0 0 3 0 1");  // the flat set is renamed, then input ends
  ASSERT_EQ(first.status, 2);
  ASSERT_EQ(folder.entries().count(".3.in"), 1u);

  const ProcessResult rerun = run("0 0 3 0 1 2");
  EXPECT_EQ(rerun.status, 0);
  expect_errors(rerun.err, {"renumber: 3 renames had been done by the interrupted run"});
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "data of 01.txt"},
                                       {".2.in", "data of 02.txt"},
                                       {".3.in", "data of 03.txt"},
                                       {".4.in", "data of subtask1_01.txt"},
                                       {".5.in", "data of subtask1_02.txt"}}));
  // Finished now: the same answers once more fail as any run would, and
  // leave the two records as they were.
  const ProcessResult third = run("0 0 3 0 1 2");
  EXPECT_EQ(third.status, 1);
  EXPECT_EQ(lines_of(third.err).back(), "renumber: 5 of 5 renames failed");

  // Run by run: the rerun's own renames, then the first run's.
  const ProcessResult u = undo();
  EXPECT_EQ(u.status, 0) << u.err;
  EXPECT_EQ(u.out, lines({"ren .5.in subtask1_02.txt", "ren .4.in subtask1_01.txt"}));
  const ProcessResult v = undo();
  EXPECT_EQ(v.status, 0) << v.err;
  EXPECT_EQ(v.out, lines({"ren .3.in 03.txt", "ren .2.in 02.txt", "ren .1.in 01.txt"}));
  EXPECT_EQ(folder.entries(), before);
  EXPECT_EQ(undo().status, 6);
}

// A run killed after its second rename, as its record and the folder show it.
// --auto's listing also gives the record the targets taken before each of
// its passes. Killed before any failure was written, the undo has only
// those to keep it off .2.in and .4.in.
TEST_F(UndoRun, AutoKeepsTheTargetsTakenBeforeEachPass) {
  make({"01.txt", "02.txt", "subtask1_01.txt", "subtask1_02.txt"});
  folder.write(".2.in", "taken before");
  folder.write(".4.in", "taken before too");
  const Entries before = folder.entries();
  ASSERT_EQ(run("0 0\n", {"--auto"}).status, 1);
  const fs::path file = record();
  std::string text = read_file(file);
  EXPECT_NE(text.find("pass flat 0 2\ntaken 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("pass subtasks 0 2\ntaken 4\n"), std::string::npos) << text;
  std::string killed;
  for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    if (line.rfind("failed ", 0) != 0 && line.rfind("end ", 0) != 0) killed += line + "\n";
  }
  write_file(file, killed);

  const ProcessResult u = undo();
  EXPECT_EQ(u.status, 0) << u.err;
  EXPECT_EQ(u.out, lines({"ren .3.in subtask1_01.txt", "ren .1.in 01.txt"}));
  EXPECT_EQ(folder.entries(), before);
}

TEST_F(UndoRun, AutoFinishesAKilledRunWithItsAnswers) {
  make({"subtask1_01.txt", "subtask1_02.txt", "subtask1_03.txt", "subtask2_01.txt"});
  const Entries before = folder.entries();
  ASSERT_EQ(run("1 1 2 3 1").status, 0);
  const fs::path file = record();
  const std::string text = read_file(file);
  write_file(file, text.substr(0, text.find("end ")));
  fs::rename(folder.path() / ".3.out", folder.path() / "subtask1_03.txt");
  fs::rename(folder.path() / ".4.out", folder.path() / "subtask2_01.txt");

  const ProcessResult r = run("", {"--auto"});
  EXPECT_EQ(r.status, 0);
  expect_errors(r.err, {"renumber: --auto finishes the interrupted run in this folder with its "
                        "answers: 1 1 2 3 1",
                        "renumber: 2 renames had been done by the interrupted run"});
  EXPECT_EQ(r.out, lines({kMode1 + "1", kMode + "1", kSubs + "2", count_prompt(1) + "3",
                          count_prompt(2) + "1", "ren subtask1_03.txt .3.out",
                          "ren subtask2_01.txt .4.out"}));
  EXPECT_EQ(undo().out, lines({"ren .4.out subtask2_01.txt", "ren .3.out subtask1_03.txt"}));
  EXPECT_EQ(undo().out, lines({"ren .2.out subtask1_02.txt", "ren .1.out subtask1_01.txt"}));
  EXPECT_EQ(folder.entries(), before);

  // A data file that the run had not planned: --auto cannot finish the run,
  // and leaves it alone.
  ASSERT_EQ(run("1 1 2 3 1").status, 0);
  const fs::path latest = record();
  write_file(latest, read_file(latest).substr(0, read_file(latest).find("end ")));
  fs::rename(folder.path() / ".4.out", folder.path() / "subtask2_01.txt");
  folder.write("subtask3_01.txt", "not the run's");
  const Entries left = folder.entries();
  const ProcessResult refused = run("1\n", {"--auto"});
  EXPECT_EQ(refused.status, 5) << refused.err;
  expect_errors(refused.err, {kCannotFinish});
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(folder.entries(), left);
}

// Unfinished runs whose record lacks the subtask pass's answers: --auto
// takes the flat pass's from the record, counts the subtask sets in the
// folder and asks their mode; a dry run first shows what it will do.
TEST_F(UndoRun, AutoFinishesARunStoppedBeforeItsSubtaskPass) {
  struct Case {
    const char* what;
    const char* answers;
    bool killed;  // the record's end line is cut off
  };
  const Case cases[] = {
      {"input ended before the subtask pass", "0 0 3", false},
      {"input ended before the number of subtasks", "0 0 3 1", false},
      {"killed in the flat pass", "0 0 3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make({"01.txt", "02.txt", "03.txt", "subtask1_01.txt", "subtask1_02.txt"});
    const Entries before = folder.entries();
    run(c.answers);
    if (c.killed) {
      const fs::path file = record();
      const std::string text = read_file(file);
      write_file(file, text.substr(0, text.find("end ")));
      fs::rename(folder.path() / ".3.in", folder.path() / "03.txt");
    }
    const Entries left = folder.entries();
    ASSERT_NE(left, before);
    const std::string takes =
        "renumber: --auto finishes the interrupted run in this folder with its answers: 0 0 3; "
        "its subtask sets are counted in the folder";
    const std::string done = std::string("renumber: ") + (c.killed ? "2" : "3") +
                             " renames had been done by the interrupted run";

    const ProcessResult dry = run("0\n", {"--auto", "-n"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    expect_errors(dry.err,
                  {takes, done, "renumber: dry run: 5 renames planned, 0 would fail; nothing was renamed"});
    EXPECT_EQ(folder.entries(), left);

    const ProcessResult r = run("0\n", {"--auto"});
    EXPECT_EQ(r.status, 0) << r.err;
    expect_errors(r.err, {takes, done});
    EXPECT_NE(r.out.find(kMode + kSubs + "1" + console_line_end() + count_prompt(1) + "2" +
                         console_line_end() + "ren subtask1_01.txt .4.in"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(folder.entries().count(".5.in"), 1u);
    EXPECT_EQ(undo().status, 0);
    EXPECT_EQ(undo().status, 0);
    EXPECT_EQ(folder.entries(), before);
    EXPECT_EQ(undo().status, 6);
  }

  // A finished run's record changes nothing for --auto.
  fs::remove(folder.path() / "03.txt");
  fs::remove(folder.path() / "subtask1_02.txt");
  ASSERT_EQ(run("0 0 2 0 0").status, 0);
  const ProcessResult r = run("1\n", {"--auto"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.entries().count(".1.out"), 1u);
}

// Stopped in its flat pass, in a folder with no subtask set: --auto answers
// the subtask sets' mode as it answers it for a folder it counts afresh.
TEST_F(UndoRun, AutoFinishesAFlatSetWithNoSubtaskSetTypingNothing) {
  make({"01.txt", "02.txt"});
  const Entries before = folder.entries();
  ASSERT_EQ(run("0 1 2 0 0").status, 0);
  const fs::path file = record();
  const std::string text = read_file(file);
  write_file(file, text.substr(0, text.find("end ")));
  fs::rename(folder.path() / ".2.out", folder.path() / "02.txt");

  const ProcessResult r = run("", {"--auto"});
  EXPECT_EQ(r.status, 0) << r.err;
  expect_errors(r.err, {"renumber: --auto finishes the interrupted run in this folder with its "
                        "answers: 0 1 2; its subtask sets are counted in the folder",
                        "renumber: 1 rename had been done by the interrupted run"});
  EXPECT_EQ(r.out, lines({kMode1 + "0", kMode + "1", kNum + "2", kMode + "0", kSubs + "0"}));
  EXPECT_EQ(folder.entries().count(".2.out"), 1u);
  EXPECT_EQ(undo().out, lines({"ren .2.out 02.txt"}));
  EXPECT_EQ(undo().out, lines({"ren .1.out 01.txt"}));
  EXPECT_EQ(folder.entries(), before);
}

// An unfinished run none of whose sources is left: --auto has nothing to
// finish, says so and renames nothing, as where it finds no counts.
TEST_F(UndoRun, AutoWithNothingLeftToFinishSaysSoAndEndsAsWithNoCounts) {
  const std::vector<const char*> subtasks = {"subtask1_01.txt", "subtask1_02.txt"};
  const std::vector<const char*> both = {"01.txt", "subtask1_01.txt", "subtask1_02.txt"};
  const struct {
    const char* what;
    std::vector<const char*> names;
    const char* answers;
    bool killed;      // the record's end line is cut off
    bool files_gone;  // every entry of the folder is removed after the run
  } cases[] = {
      {"its files gone", subtasks, "1 0 1 2", true, true},
      {"its files gone, a flat set too", both, "0 0 1 0 1 2", true, true},
      {"every rename made before it was killed", subtasks, "1 0 1 2", true, false},
      {"input ended before the subtask pass, no subtask set there", {"01.txt"}, "0 0 1", false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder here;
    for (const char* name : c.names) here.write(name, name);
    run_process(RENUMBER_EXECUTABLE, {}, here.path(), c.answers);
    const std::vector<fs::path> records = records_of(here.path());
    ASSERT_FALSE(records.empty());
    if (c.killed) {
      const std::string text = read_file(records.back());
      write_file(records.back(), text.substr(0, text.find("end ")));
    }
    if (c.files_gone)
      for (const auto& [name, contents] : Entries(here.entries())) fs::remove(here.path() / name);
    const Entries left = here.entries();
    const std::string record_text = read_file(records.back());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--auto"}, std::vector<std::string>{"-na"}}) {
      const ProcessResult r = run_process(RENUMBER_EXECUTABLE, arguments, here.path(), "0 0\n");
      EXPECT_EQ(r.status, 5) << r.err;
      EXPECT_EQ(r.out, "");
      expect_errors(r.err, {"renumber: --auto found nothing left to finish of the interrupted "
                            "run in this folder: none of the files it had still to rename is "
                            "here; nothing was renamed"});
      EXPECT_EQ(here.entries(), left);
      EXPECT_EQ(read_file(records.back()), record_text);
    }
  }
}

TEST_F(UndoRun, ARunThatCannotKeepItsRecordSaysSoOnceAndGoesOn) {
  make({"subtask1_01.txt", "subtask1_02.txt"});
  TempFolder state;
  state.write("renumber", "a file where the folder would be");
  const OtherStateHome home(state.path());
  const ProcessResult r = run("1 0 1 2");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> err = lines_of(r.err);
  ASSERT_EQ(err.size(), 1u) << r.err;
  EXPECT_EQ(err[0].rfind("renumber: cannot keep the record of this run in '" +
                             (state.path() / "renumber").string(),
                         0),
            0u)
      << err[0];
  EXPECT_EQ(folder.entries().size(), 2u);
  const ProcessResult u = undo();
  EXPECT_EQ(u.status, 6);
  const std::string folder_name = (state.path() / "renumber").string();
  const std::vector<std::string> refusal = lines_of(u.err);
  ASSERT_EQ(refusal.size(), 1u) << u.err;
  EXPECT_EQ(refusal[0].rfind("renumber: cannot read the record '" + folder_name, 0), 0u);
  const std::string end = "': '" + folder_name + "' is not a folder";
  EXPECT_EQ(refusal[0].find(end), refusal[0].size() - end.size()) << refusal[0];
}

}  // namespace
