// A folder's history as --history shows it: each record judged as an undo
// judges the latest, its renames counted by the undo's plan against the
// folder as it is now, and the run that the next undo takes back marked;
// and the records of another folder that stood at the same path.

#include "record/run_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_folder.h"
#include "support/fake_record_store.h"

namespace {

// A record of /data, whose identity is 1:2, begun at `began` (none: -1).
std::string record(const std::string& lines, std::int64_t began = -1) {
  return record_start("/data", "1:2", began < 0 ? std::nullopt : std::optional(began)) + lines;
}

const std::string kInputs = "pass flat 0 2\ntaken -\nsources 1-2\nend finished 2\n";
const std::string kOutputs = "pass flat 1 3\ntaken -\nsources 1-3\nend finished 3\n";

std::vector<std::string> shown(FakeRecordStore& store, FakeFolder& folder) {
  std::vector<RecordedRun> runs;
  std::string problem;
  EXPECT_TRUE(read_history(store, folder, "/data", "1:2", "", runs, problem)) << problem;
  std::vector<std::string> lines;
  for (const RecordedRun& run : runs)
    lines.push_back(history_line(run, run.time ? std::to_string(*run.time) : "-"));
  return lines;
}

TEST(RunHistory, ShowsEachRunNewestFirstAsTheUndoSeesItNow) {
  // The inputs renamed, the outputs dropped in under the same names and
  // renamed too; then the folder as each case leaves it.
  const struct {
    const char* how;
    std::set<std::string> names;
    std::vector<std::string> lines;
  } cases[] = {
      {"both as their runs left them",
       {".1.in", ".2.in", ".1.out", ".2.out", ".3.out"},
       {"* 200  renamed 3  answers 0 1 3  finished", "  100  renamed 2  answers 0 0 2  finished"}},
      {"the outputs' undo stopped after one file",
       {".1.in", ".2.in", ".1.out", ".2.out", "03.txt"},
       {"* 200  renamed 3  answers 0 1 3  finished, partly taken back",
        "  100  renamed 2  answers 0 0 2  finished"}},
      // An undo drops a record with nothing left to take back, and takes
      // the run before it.
      {"the outputs put back by hand",
       {".1.in", ".2.in", "01.txt", "02.txt", "03.txt"},
       {"  200  renamed 3  answers 0 1 3  finished, taken back",
        "* 100  renamed 2  answers 0 0 2  finished"}},
      {"nothing left of either",
       {"01.txt", "02.txt", "03.txt"},
       {"  200  renamed 3  answers 0 1 3  finished, taken back",
        "  100  renamed 2  answers 0 0 2  finished, taken back"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    FakeRecordStore store;
    store.older = {record(kInputs, 100)};
    store.text = record(kOutputs, 200);
    store.exists = true;
    FakeFolder folder(c.names);
    EXPECT_EQ(shown(store, folder), c.lines);
    EXPECT_EQ(store.begins + store.appends + store.drops, 0);
  }
}

// An undo that put back every file of its run but could not remove the
// record leaves it marked: the next undo only removes it and takes back no
// run before it, so none is marked; with a file of it left, it takes that.
TEST(RunHistory, MarksNoRunBelowOneAnUndoTookBackWhole) {
  FakeRecordStore store;
  store.older = {record(kInputs, 100)};
  store.text = record(kOutputs + undo_mark(), 200);
  store.exists = true;
  FakeFolder back({".1.in", ".2.in", "01.txt", "02.txt", "03.txt"});
  EXPECT_EQ(shown(store, back),
            (std::vector<std::string>{"  200  renamed 3  answers 0 1 3  finished, taken back",
                                      "  100  renamed 2  answers 0 0 2  finished"}));
  FakeFolder left({".1.in", ".2.in", "01.txt", "02.txt", ".3.out"});
  EXPECT_EQ(shown(store, left),
            (std::vector<std::string>{
                "* 200  renamed 3  answers 0 1 3  finished, partly taken back",
                "  100  renamed 2  answers 0 0 2  finished"}));
}

// The folder is listed once for the whole history, however many runs it
// shows, while it stays as it was.
TEST(RunHistory, ListsTheFolderOnceForEveryRun) {
  FakeRecordStore store;
  store.older = {record(kInputs, 100), record(kInputs, 150)};
  store.text = record(kOutputs, 200);
  store.exists = true;
  FakeFolder folder({".1.in", ".2.in", ".1.out", ".2.out", ".3.out"});
  folder.stamp_value = "unchanged";
  EXPECT_EQ(shown(store, folder).size(), 3u);
  EXPECT_EQ(folder.listings, 1);
}

// How a run ended, where the record says, and what the folder shows of a
// run killed before it could say; a record without its beginning shows
// when it was last written.
TEST(RunHistory, ShowsHowEachRunEnded) {
  const struct {
    std::string lines;
    std::set<std::string> names;
    const char* line;
  } cases[] = {
      {"pass flat 0 3\ntaken -\nsources 1-3\nend interrupted 2\n",
       {".1.in", ".2.in", "03.txt"}, "* 100  renamed 2  answers 0 0 3  interrupted"},
      {"pass flat 0 3\ntaken -\nsources 1-3\nend input-ended 3\n", {".1.in", ".2.in", ".3.in"}, "* 100  renamed 3  answers 0 0 3  input ended"},
      {"pass flat 0 3\ntaken -\nsources 1-3\n", {".1.in", ".2.in", "03.txt"},
       "* 100  renamed 2  answers 0 0 3  killed"},
      {"pass subtasks 0 2 1\ntaken 2\nsources 1,3\nfailed 3\nend finished 3\n",
       {".1.in", ".2.in", "subtask2_01.txt"}, "* 100  renamed 1  answers 1 0 2 2 1  finished"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    FakeRecordStore store;
    store.text = record(c.lines, 100);
    store.exists = true;
    FakeFolder folder(c.names);
    EXPECT_EQ(shown(store, folder), std::vector<std::string>{c.line});
  }
  FakeRecordStore store;
  store.text = record(kInputs);
  store.exists = true;
  store.modified = 77;
  FakeFolder folder({".1.in", ".2.in"});
  EXPECT_EQ(shown(store, folder),
            std::vector<std::string>{"* 77  renamed 2  answers 0 0 2  finished"});
}

// A record that the undo cannot use is shown with what is wrong; the next
// undo stops at it and takes back no run below it. One cut before its first
// pass renamed nothing: the undo passes over it.
TEST(RunHistory, ShowsARecordItCannotUseAndMarksNoRunBelowIt) {
  FakeRecordStore store;
  store.older = {record(kInputs, 100),
                 "renumber run record 3\nfolder /data\nidentity 9:9\n" + kOutputs,
                 "renumber run record 3\nfolder /elsewhere\nidentity 9:9\n" + kOutputs};
  store.text = "renumber run record 3\nfolder /data\n";
  store.exists = true;
  store.modified = 300;
  FakeFolder folder({".1.in", ".2.in"});
  EXPECT_EQ(shown(store, folder),
            (std::vector<std::string>{
                "  300  renamed 0  answers  killed",
                "  300  cannot be used: it is another folder's",
                "  300  cannot be used: it was made in another folder at this path",
                "  100  renamed 2  answers 0 0 2  finished"}));
}

TEST(RunHistory, SaysWhatItCannotRead) {
  FakeRecordStore store;
  store.text = record(kInputs, 100);
  store.exists = true;
  FakeFolder folder({".1.in", ".2.in"});
  folder.unreadable = "Permission denied";
  std::vector<RecordedRun> runs;
  std::string problem;
  EXPECT_FALSE(read_history(store, folder, "/data", "1:2", "", runs, problem));
  EXPECT_EQ(problem, "cannot read the current folder: Permission denied");
  folder.unreadable.clear();
  store.refuse_read = true;
  EXPECT_FALSE(read_history(store, folder, "/data", "1:2", "", runs, problem));
  EXPECT_EQ(problem, "cannot read the records of this folder: Permission denied");
  store.refuse_read = false;
  store.exists = false;
  EXPECT_TRUE(read_history(store, folder, "/data", "1:2", "", runs, problem)) << problem;
  EXPECT_TRUE(runs.empty());
}

// Of the records in the state folder, those that name this path and another
// identity: the latest of them, by when its run began, else when it was
// written, and of one second the highest number.
TEST(OtherFoldersRecord, IsTheLatestRecordOfAnotherFolderAtThePath) {
  const std::string theirs = "renumber run record 3\nfolder /data\nidentity 9:9\n";
  FakeRecordStore store;
  store.text = record(kInputs, 500);  // this folder's own
  store.exists = true;
  store.modified = 40;
  const auto latest = [&] { return other_folders_record(store, "/data", "1:2"); };
  EXPECT_EQ(latest(), std::nullopt);
  store.elsewhere = {
      {"/state/renumber/a.9.record", theirs + kInputs},
      {"/state/renumber/b.1.record", "renumber run record 3\nfolder /other\nidentity 9:9\n" + kInputs},
      {"/state/renumber/c.1.record", "renumber run record 1\nfolder /data\n" + kInputs},
      {"/state/renumber/d.1.record", "renumber run record 3\nfolder /data\nidentity 1:2\n" + kInputs},
      {"/state/renumber/e.1.record", "garbled\n"},
  };
  EXPECT_EQ(latest(), "/state/renumber/a.9.record");
  store.elsewhere.push_back({"/state/renumber/a.10.record", theirs + kOutputs});
  EXPECT_EQ(latest(), "/state/renumber/a.10.record");
  store.elsewhere.push_back({"/state/renumber/f.1.record",
                             record_start("/data", "7:7", 30) + kInputs});
  EXPECT_EQ(latest(), "/state/renumber/a.10.record");
  store.elsewhere.push_back({"/state/renumber/g.1.record",
                             record_start("/data", "7:7", 50) + kInputs});
  EXPECT_EQ(latest(), "/state/renumber/g.1.record");
  // Where this folder's identity is unknown, none can be told another's.
  EXPECT_EQ(other_folders_record(store, "/data", ""), std::nullopt);
}

}  // namespace
