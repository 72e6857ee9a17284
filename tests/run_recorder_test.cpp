#include "renaming/run_recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "renaming/recorded_runner.h"
#include "renaming/rename_sequence.h"
#include "renaming/run_report.h"
#include "support/fake_record_store.h"
#include "support/recording_runner.h"

namespace {

using Kind = PassPlan::Kind;

// Fails each rename whose target's number is in `failing`, and reports it as
// the console runner does.
class FailingRunner : public RecordingRunner {
 public:
  FailingRunner(RunReport& report, NumberSet failing) : report_(report), failing_(failing) {}
  void begin_pass(std::int64_t count) override {
    RecordingRunner::begin_pass(count);
    report_.plan(count);
  }
  void run_command(const command_line& line) override {
    RecordingRunner::run_command(line);
    report_.record(line, !failing_.contains(std::stoll(line.target + 1)), "File exists");
  }

 private:
  RunReport& report_;
  NumberSet failing_;  // by the number of the target
};

class Recorder : public ::testing::Test {
 protected:
  // One real-looking run: the flat set of `flat` and one subtask of `files`.
  void run(int flat, int files, NumberSet failing = {}, int stop_after = -1,
           RunEnd end = RunEnd::finished) {
    log.clear();
    err.str("");
    std::optional<RunRecord> previous;
    if (store.exists) previous = parse_record(store.text).record;
    if (previous && previous->folder != "/data") previous.reset();  // as load_record() has it
    RunRecorder recorder(store, folder, "/data", previous, err);
    RunReport report(err);
    FailingRunner inner(report, failing);
    inner.interrupt_after = stop_after;
    RecordedRunner runner(inner, recorder, report);
    std::int64_t next_no = 1;
    if (flat > 0) rename_flat(0, flat, next_no, runner);
    if (!runner.interrupted()) rename_subtasks(0, {files}, next_no, runner);
    recorder.end(end);
    recorder.report_done_before();
    log = inner.log;
  }

  FakeStore store;
  FakeFolderView folder;
  std::ostringstream err;
  std::vector<std::string> log;
};

TEST_F(Recorder, WritesAFewPiecesPerRunAndReplacesTheOldRecordFirst) {
  store.text = "the old record\n";
  store.exists = true;
  folder.names = {".2.in", ".4.in", ".4.out", ".9.in", "subtask1_02.txt", ".05.in"};
  run(2, 3, NumberSet::parse("4").value());
  EXPECT_EQ(store.text,
            "renumber run record 1\nfolder /data\n"
            "pass flat 0 2\ntaken 2\n"
            "pass subtasks 0 3\ntaken 4\n"
            "failed 4\n"
            "end finished 5\n");
  EXPECT_EQ(store.begins, 1);
  EXPECT_EQ(store.appends, 3);  // the second pass, the failure, the end
  EXPECT_EQ(folder.listings, 2);
  EXPECT_EQ(folder.lookups, 0);
  EXPECT_EQ(err.str(), "renumber: cannot rename 'subtask1_02.txt' to '.4.in': File exists\n");
}

TEST_F(Recorder, ARunThatPlansNothingLeavesTheRecordAlone) {
  store.text = "renumber run record 1\nfolder /data\npass flat 0 1\ntaken -\n";
  store.exists = true;
  const std::string before = store.text;
  run(0, 0);
  EXPECT_EQ(store.text, before);
  EXPECT_EQ(store.begins + store.appends, 0);
}

TEST_F(Recorder, SaysOnceWhenTheRecordCannotBeKeptAndGoesOn) {
  store.text = "an older run's record\n";
  store.exists = true;
  store.refuse_write = true;
  run(2, 3);
  EXPECT_EQ(err.str(),
            "renumber: cannot keep the record of this run in '/state/renumber/x.record': "
            "Read-only file system\n");
  EXPECT_EQ(log.size(), 2u + 2 * 3);  // every rename ran
  EXPECT_FALSE(store.exists) << "the old record would tell of another run";
  EXPECT_EQ(store.begins, 1);
}

TEST_F(Recorder, AFolderThatCannotBeListedKeepsNoRecord) {
  folder.unreadable = true;
  run(0, 3);
  EXPECT_EQ(err.str(),
            "renumber: cannot keep the record of this run in '/state/renumber/x.record': "
            "cannot read the folder: Permission denied\n");
  EXPECT_FALSE(store.exists);
  EXPECT_EQ(log.size(), 2u * 3);
}

// A run interrupted after `made` renames of 8, `.3.in` taken before it and
// rename 5 failing; then the same answers again.
TEST_F(Recorder, ARerunCountsWhatTheInterruptedRunMadeAsDone) {
  for (const RunEnd end : {RunEnd::interrupted, RunEnd::input_ended}) {
    for (const bool killed : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(end)) + (killed ? " killed" : ""));
      store = FakeStore();
      folder.names = {".3.in"};
      for (int i = 1; i <= 8; ++i) folder.names.insert("subtask1_0" + std::to_string(i) + ".txt");
      run(0, 8, NumberSet::parse("3,5").value(), 6, end);
      // What the interrupted run did: 1, 2, 4, 6 renamed; 3 and 5 failed.
      for (const int i : {1, 2, 4, 6}) {
        folder.names.erase("subtask1_0" + std::to_string(i) + ".txt");
        folder.names.insert("." + std::to_string(i) + ".in");
      }
      if (killed) store.text = store.text.substr(0, store.text.rfind("end "));
      // Made since by someone else, the old name still there: not the run's.
      folder.names.insert(".7.in");
      // Killed between the link and the unlink of rename 6: under both names.
      if (killed) {
        folder.names.insert("subtask1_06.txt");
        folder.second_links = {".6.in"};
      }

      run(0, 8, NumberSet::parse("3,5,7").value());
      const std::string done = killed ? "3" : "4";
      EXPECT_EQ(err.str(), "renumber: cannot rename 'subtask1_03.txt' to '.3.in': File exists\n"
                           "renumber: cannot rename 'subtask1_05.txt' to '.5.in': File exists\n"
                           "renumber: cannot rename 'subtask1_07.txt' to '.7.in': File exists\n"
                           "renumber: " + done + " renames had been done by the interrupted run\n");
      std::vector<std::string> expected;
      for (const int i : {3, 5, 6, 7, 8}) {
        if (i == 6 && !killed) continue;
        const std::string line = "ren subtask1_0" + std::to_string(i) + ".txt ." + std::to_string(i) + ".in";
        expected.push_back("echo " + line);
        expected.push_back("run " + line);
      }
      EXPECT_EQ(log, expected);
      EXPECT_EQ(folder.names.count(".6.in"), killed ? 0u : 1u);
      // The new record holds the old run's renames as its own.
      EXPECT_EQ(store.text,
                "renumber run record 1\nfolder /data\npass subtasks 0 8\ntaken 3,7\n"
                "failed 3\nfailed 5\nfailed 7\nend finished 8\n");
    }
  }
}

TEST_F(Recorder, OnlyTheSameAnswersAfterAnUnfinishedRunCountAsARerun) {
  const std::string head = "renumber run record 1\nfolder /data\n";
  const struct {
    std::string record;
    int files;
    const char* taken;  // in the new record
  } cases[] = {
      {head + "pass subtasks 0 3\ntaken -\nend interrupted 2\n", 4, "taken 1-2\n"},
      {head + "pass subtasks 1 3\ntaken -\n", 3, "taken 1-2\n"},
      {head + "pass flat 0 3\ntaken -\n", 3, "taken 1-2\n"},
      {"renumber run record 1\nfolder /other\npass subtasks 0 3\ntaken -\n", 3, "taken 1-2\n"},
      // Finished: its renames fail again, and the new record keeps them.
      {head + "pass subtasks 0 3\ntaken -\nend finished 3\n", 3, "taken -\n"},
  };
  for (const auto& c : cases) {
    store = FakeStore();
    store.text = c.record;
    store.exists = true;
    folder.names = {".1.in", ".2.in", "subtask1_03.txt"};
    run(0, c.files, NumberSet::parse("1-2").value());
    EXPECT_EQ(err.str().find("had been done"), std::string::npos) << c.record << err.str();
    EXPECT_NE(store.text.find(c.taken), std::string::npos) << c.record << store.text;
  }
}

// Every rename fails: the record is the one before the run, byte for byte,
// however the run ends; none when there was none.
TEST_F(Recorder, ARunThatRenamesNothingPutsTheOldRecordBack) {
  const std::string head = "renumber run record 1\nfolder /data\n";
  const struct {
    std::string record;  // empty for none
    bool refuse_drop;
  } cases[] = {
      {head + "pass flat 0 3\ntaken 3\nfailed 2\npass subtasks 0 2\ntaken -\nend interrupted 4\n",
       false},
      {head + "pass flat 0 2\ntaken -\nend finished 2\n", false},  // the same answers
      {head + "pass flat 0 3\ntaken -\n", false},                   // killed
      {"", false},
      {"", true},
  };
  for (const auto& c : cases) {
    for (const RunEnd end : {RunEnd::finished, RunEnd::interrupted, RunEnd::input_ended}) {
      SCOPED_TRACE(c.record + std::to_string(static_cast<int>(end)));
      store = FakeStore();
      store.text = c.record;
      store.exists = !c.record.empty();
      store.refuse_drop = c.refuse_drop;
      folder.names = {".1.in", ".2.in"};
      run(2, 0, NumberSet::parse("1-2").value(), -1, end);
      if (c.refuse_drop) {
        // This run's record stays, with nothing of its own to undo.
        EXPECT_EQ(store.text.rfind(head + "pass flat 0 2\ntaken 1-2\nfailed 1\nfailed 2\nend ", 0),
                  0u)
            << store.text;
      } else {
        EXPECT_EQ(store.exists, !c.record.empty());
        EXPECT_EQ(store.text, c.record);
      }
    }
  }
  // One rename made: the run's own record stays.
  store = FakeStore();
  store.text = cases[0].record;
  store.exists = true;
  folder.names = {".1.in"};
  run(2, 0, NumberSet::parse("1").value());
  EXPECT_EQ(store.text, head + "pass flat 0 2\ntaken 1\nfailed 1\nend finished 2\n");
}

}  // namespace
