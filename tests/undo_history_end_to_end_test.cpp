// A folder's history of runs, with the real executable and its records in
// the tests' own state folder: undo after undo, the record's folder
// identity, files that an undo cannot put back, and the dry run after an
// interrupted run.

#include <filesystem>
#include <string>
#include <vector>

#include "support/end_to_end.h"
#include "support/folder_records.h"
#include "support/state_home.h"

namespace {

namespace fs = std::filesystem;

class History : public EndToEnd {
 protected:
  ProcessResult undo(std::vector<std::string> more = {}) {
    more.insert(more.begin(), "--undo");
    return run("", more);
  }
  std::string lines(const std::vector<std::string>& texts) const {
    std::string joined;
    for (const std::string& text : texts) joined += text + console_line_end();
    return joined;
  }
  // The latest record cut before its end line, as a run killed leaves it,
  // and the files of `back` put back under their old names.
  void kill(const std::vector<std::pair<std::string, std::string>>& back) {
    const fs::path latest = records_of(folder.path()).back();
    const std::string text = read_file(latest);
    write_file(latest, text.substr(0, text.find("end ")));
    for (const auto& [now, old] : back) fs::rename(folder.path() / now, folder.path() / old);
  }
};

// Twenty runs fill the history; one more that renames nothing (its only
// rename fails) begins a record and drops it again, and leaves the oldest.
TEST_F(History, ARunThatRenamesNothingRemovesNoOlderRecord) {
  for (int run_no = 1; run_no <= 20; ++run_no) {
    make({"01.txt"});
    ASSERT_EQ(run("0 " + std::to_string(run_no % 2) + " 1 0 0").status, 0);
    fs::rename(folder.path() / (run_no % 2 == 0 ? ".1.in" : ".1.out"),
               folder.path() / ("kept " + std::to_string(run_no)));
  }
  const std::vector<fs::path> history = records_of(folder.path());
  ASSERT_EQ(history.size(), 20u);
  EXPECT_EQ(run("0 0 1 0 0").status, 1);  // 01.txt is not there
  EXPECT_EQ(records_of(folder.path()), history);
}

// The inputs renamed, then the outputs dropped in under the same names and
// renamed too: two undos take both back, the latest first.
TEST_F(History, UndoTakesBackRunByRunTheLatestFirst) {
  make({"01.txt", "02.txt"});
  const Entries inputs = folder.entries();
  ASSERT_EQ(run("0 0 2 0 0").status, 0);
  folder.write("01.txt", "output 1");
  folder.write("02.txt", "output 2");
  const Entries both = folder.entries();
  ASSERT_EQ(run("0 1 2 0 0").status, 0);
  EXPECT_EQ(records_of(folder.path()).size(), 2u);

  const ProcessResult outputs = undo();
  EXPECT_EQ(outputs.status, 0) << outputs.err;
  EXPECT_EQ(outputs.out, lines({"ren .2.out 02.txt", "ren .1.out 01.txt"}));
  EXPECT_EQ(folder.entries(), both);
  TempFolder elsewhere;
  for (const char* name : {"01.txt", "02.txt"}) fs::rename(folder.path() / name, elsewhere.path() / name);

  const ProcessResult first = undo();
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, lines({"ren .2.in 02.txt", "ren .1.in 01.txt"}));
  EXPECT_EQ(folder.entries(), inputs);
  const ProcessResult none = undo();
  EXPECT_EQ(none.status, 6);
  expect_errors(none.err, {"renumber: nothing to undo in this folder"});
}

// The folder renamed, and another made at its path holding someone else's
// files under the names the run made: the record is not this folder's. Named
// by the folder's identity, it is not even found: the new folder starts a
// history of its own, and undoes its own run. Named by the path, as records
// were before an upgrade, it is found and refused.
TEST_F(History, UndoRefusesARecordMadeInAnotherFolderAtThePath) {
  for (const bool named_by_path : {false, true}) {
    SCOPED_TRACE(named_by_path ? "named by the path" : "named by the identity");
    TempFolder parent;
    const fs::path task = parent.path() / "task";
    fs::create_directory(task);
    for (const char* name : {"01.txt", "02.txt"}) write_file(task / name, name);
    ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, task, "0 0 2 0 0").status, 0);
    std::vector<fs::path> records = records_of(task);
    ASSERT_EQ(records.size(), 1u);
    if (named_by_path) {
      fs::rename(records[0], as_named_by_path(records[0], task));
      records = records_of(task);
    }
    fs::rename(task, parent.path() / "task-done");
    fs::create_directory(task);
    write_file(task / ".1.in", "someone else's");
    write_file(task / ".2.in", "someone else's too");
    const Entries theirs = folder_entries(task);

    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--undo", "-n"},
                                                      std::vector<std::string>{"--undo"}}) {
      const ProcessResult r = run_process(RENUMBER_EXECUTABLE, arguments, task, "");
      EXPECT_EQ(r.status, 6);
      EXPECT_EQ(r.out, "");
      if (named_by_path)
        expect_errors(r.err, {"renumber: cannot use the record '" + records[0].string() +
                              "': it was made in another folder at this path"});
      else  // the record is named, not used
        expect_errors(r.err, {"renumber: nothing to undo in this folder; records of a run in "
                              "another folder at this path are kept in '" +
                              records[0].string() + "'"});
      EXPECT_EQ(folder_entries(task), theirs);
    }

    // The new folder's own run is its to undo, and the old one's its own.
    for (const char* name : {".1.in", ".2.in"}) fs::remove(task / name);
    write_file(task / "subtask1_01.txt", "theirs to rename");
    ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, task, "1 0 1 1").status, 0);
    const ProcessResult own = run_process(RENUMBER_EXECUTABLE, {"--undo"}, task, "");
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(folder_entries(task)["subtask1_01.txt"], "theirs to rename");
    if (!named_by_path) {
      const ProcessResult old =
          run_process(RENUMBER_EXECUTABLE, {"--undo"}, parent.path() / "task-done", "");
      EXPECT_EQ(old.status, 0) << old.err;
      EXPECT_EQ(folder_entries(parent.path() / "task-done"),
                (Entries{{"01.txt", "01.txt"}, {"02.txt", "02.txt"}}));
    }
  }
}

TEST_F(History, UndoNamesEachFileItCannotPutBack) {
  make({"01.txt", "02.txt", "03.txt"});
  const Entries before = folder.entries();
  ASSERT_EQ(run("0 0 3 0 0").status, 0);
  TempFolder elsewhere;
  fs::rename(folder.path() / ".2.in", elsewhere.path() / ".2.in");

  const ProcessResult u = undo();
  EXPECT_EQ(u.status, 1);
  EXPECT_EQ(u.out, lines({"ren .3.in 03.txt", "ren .1.in 01.txt"}));
  expect_errors(u.err, {"renumber: cannot put back '02.txt': '.2.in' is not there",
                        "renumber: 1 of 3 renames failed",
                        "renumber: the run is taken back but for the files that are gone; the "
                        "next --undo takes back the run before it"});
  // The record is dropped: a file gone is no reason to keep the runs before
  // out of reach. Brought back since, it is the user's to put back.
  fs::rename(elsewhere.path() / ".2.in", folder.path() / ".2.in");
  const ProcessResult again = undo();
  EXPECT_EQ(again.status, 6) << again.err;
  EXPECT_EQ(again.out, "");
  expect_errors(again.err, {"renumber: nothing to undo in this folder"});
  Entries expected = before;
  expected.erase("02.txt");
  expected[".2.in"] = "data of 02.txt";
  EXPECT_EQ(folder.entries(), expected);
}

// A dry run with the same answers shows what the rerun will do: the renames
// that the interrupted run made are done, not failing; so `renumber -n &&
// renumber` goes on to finish the run.
TEST_F(History, ADryRunAfterAnInterruptedRunShowsWhatTheRerunWillDo) {
  const struct {
    const char* what;
    const char* first;   // the interrupted run's answers
    bool killed;         // in its subtask pass, after subtask1_01.txt
    const char* rerun;   // the same answers, in full
    const char* done;
    std::vector<std::string> shown;  // the rerun's ren lines
  } cases[] = {
      {"input ended after the flat set", "0 0 3 0 1", false, "0 0 3 0 1 2", "3",
       {"ren subtask1_01.txt .4.in", "ren subtask1_02.txt .5.in"}},
      {"killed in the subtask pass", "0 0 3 0 1 2", true, "0 0 3 0 1 2", "4",
       {"ren subtask1_02.txt .5.in"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make({"01.txt", "02.txt", "03.txt", "subtask1_01.txt", "subtask1_02.txt"});
    const Entries before = folder.entries();
    run(c.first);
    if (c.killed) kill({{".5.in", "subtask1_02.txt"}});
    const Entries left = folder.entries();
    const std::string done =
        std::string("renumber: ") + c.done + " renames had been done by the interrupted run";

    for (const bool automatic : {false, true}) {
      std::vector<std::string> arguments = {"-n"};
      if (automatic) arguments.push_back("--auto");
      const ProcessResult dry = run(automatic ? "0\n" : c.rerun, arguments);
      EXPECT_EQ(dry.status, 0) << dry.err;
      std::vector<std::string> expected;
      if (automatic) {
        expected.push_back(std::string("renumber: --auto finishes the interrupted run in this folder "
                                       "with its answers: 0 0 3") +
                           (c.killed ? " 0 1 2" : "; its subtask sets are counted in the folder"));
      }
      expected.push_back(done);
      expected.push_back("renumber: dry run: 5 renames planned, 0 would fail; nothing was renamed");
      expect_errors(dry.err, expected);
      for (const std::string& line : c.shown)
        EXPECT_NE(dry.out.find(line), std::string::npos) << dry.out;
      EXPECT_EQ(dry.out.find("ren 01.txt"), std::string::npos) << dry.out;
      EXPECT_EQ(folder.entries(), left);
    }

    const ProcessResult rerun = run(c.rerun);
    EXPECT_EQ(rerun.status, 0) << rerun.err;
    expect_errors(rerun.err, {done});
    while (undo().status == 0) {
    }
    EXPECT_EQ(folder.entries(), before);
  }
}

}  // namespace
