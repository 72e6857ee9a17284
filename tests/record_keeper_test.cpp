#include "record/record_keeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "renaming/listing_cache.h"
#include "record/record_keeping_runner.h"
#include "renaming/rename_sequence.h"
#include "renaming/rename_tally.h"
#include "record/undo_plan.h"
#include "support/data_names.h"
#include "support/fake_folder.h"
#include "support/fake_record_store.h"
#include "support/recording_runner.h"
#include "support/run_configs.h"

namespace {

const std::string kHead = "renumber run record 3\nfolder /data\nidentity 7:42\n";

// Fails each rename whose target's number is in `failing`, and reports it as
// RealRunner does.
class FailingRunner : public RecordingRunner {
 public:
  FailingRunner(RenameTally& report, NumberSet failing) : tally_(report), failing_(failing) {}
  void begin_pass(std::int64_t count, const PassPlan* plan) override {
    RecordingRunner::begin_pass(count, plan);
    tally_.plan(count);
  }
  bool run_command(const command_line& line) override {
    RecordingRunner::run_command(line);
    const bool renamed = !failing_.contains(std::stoll(line.target + 1));
    tally_.tried(line, renamed, "File exists");
    return renamed;
  }
  void count_as_done(const command_line& line) override { tally_.tried(line, true, ""); }
  void pass_over(const command_line& first, const command_line& last,
                 std::int64_t count) override {
    RecordingRunner::pass_over(first, last, count);
    tally_.not_there(first, last, count);
  }

 private:
  RenameTally& tally_;
  NumberSet failing_;  // by the number of the target
};

// One real-looking run: the flat set of `flat` and one subtask of `files`.
struct Answers {
  int flat = 0;
  int files = 0;
  NumberSet failing = {};
  int stop_after = -1;                       // interrupted once that many have run
  std::optional<RunEnd> end = RunEnd::finished;  // none: killed before it could say
  bool subtask_pass = true;                  // false: the input ends before it
  bool dry = false;
  bool walk_listed = false;       // the walk passes over the sources its listing lacks
  std::set<std::string> appear = {};  // names made after the walk's listing, before the record's
};

class Recorder : public ::testing::Test {
 protected:
  void run(const Answers& r) {
    log.clear();
    err.str("");
    std::optional<RunRecord> previous;
    if (store.exists) previous = parse_record(store.text).record;
    if (previous && previous->folder != "/data") previous.reset();  // as read_latest_record() has it
    RecordKeeper recorder(store, view ? *view : folder,
                          RecordKeeper::Settings{"/data", "7:42", previous, std::nullopt, r.dry,
                                                 unusable, over_a_record},
                          err);
    RenameTally report(err);
    FailingRunner inner(report, r.failing);
    inner.interrupt_after = r.stop_after;
    RecordKeepingRunner runner(inner, recorder);
    FolderView files;
    std::string reason;
    if (r.walk_listed) {
      EXPECT_TRUE(files.list(folder, reason));
    }
    folder.names.insert(r.appear.begin(), r.appear.end());
    const FolderView* listed = r.walk_listed ? &files : nullptr;
    std::int64_t next_no = 1;
    if (r.flat > 0) rename_flat(0, r.flat, next_no, runner, listed, kPlainRun);
    if (!runner.interrupted() && r.subtask_pass)
      rename_subtasks(0, {r.files}, next_no, runner, listed);
    refused = recorder.refused();
    if (refused) {
      recorder.report_refusal();
    } else if (r.end) {
      recorder.end(*r.end);
      recorder.report_done_before();
    }
    log = inner.log;
  }
  // Files `first` to `last` of subtask `subtask_no` (0: the flat set).
  void make(int subtask_no, int first, int last) {
    for (int i = first; i <= last; ++i) folder.names.insert(data_file(subtask_no, i));
  }
  // The run that `renamed` lists made: the old names gone, the new ones there.
  void renamed(int subtask_no, std::initializer_list<int> numbers, int offset = 0) {
    for (const int i : numbers) {
      folder.names.erase(data_file(subtask_no, i));
      folder.names.insert(target(i + offset));
    }
  }
  // What an undo of the latest record would take back, by the new names.
  std::string undo_plan() {
    const auto record = parse_record(store.text).record;
    EXPECT_TRUE(record) << store.text;
    UndoPlan plan;
    std::string reason;
    if (!record || !plan_undo(*record, folder, false, plan, reason)) return "?";
    std::string text;
    for (auto pass = plan.numbers.rbegin(); pass != plan.numbers.rend(); ++pass)
      pass->each_descending(
          [&](std::int64_t n) { text += (text.empty() ? "" : " ") + std::to_string(n); });
    if (plan.missing_count() > 0) text += " missing " + std::to_string(plan.missing_count());
    return text;
  }

  FakeRecordStore store;
  FakeFolder folder;
  Folder* view = nullptr;  // instead of `folder`
  std::string unusable;
  bool over_a_record = false;  // a record stands that cannot be used
  std::ostringstream err;
  std::vector<std::string> log;
  bool refused = false;
};

TEST_F(Recorder, WritesAFewPiecesPerRunAndAddsItsRecordOnTopOfTheOldOne) {
  store.text = "the old record\n";
  store.exists = true;
  folder.names = {".2.in", ".4.in", ".4.out", ".9.in", "subtask1_02.txt", ".05.in"};
  make(0, 1, 2);
  make(1, 1, 3);
  folder.stamp_value = "1";  // the runner renames nothing in it
  ListingCache listing(folder);
  view = &listing;
  run({2, 3, NumberSet::parse("2,4").value()});
  EXPECT_EQ(store.text, kHead +
                            "pass flat 0 2\ntaken 2\nsources 1-2\n"
                            "failed 2\n"
                            "pass subtasks 0 3\ntaken 4\nsources 3-5\n"
                            "failed 4\n"
                            "end finished 5\n");
  EXPECT_EQ(store.older, std::vector<std::string>{"the old record\n"});
  EXPECT_EQ(store.begins, 1);
  EXPECT_EQ(store.appends, 4);  // the second pass, the failures, the end
  EXPECT_EQ(store.durable_appends, 3);  // the second pass and the failures
  EXPECT_EQ(folder.listings, 1);  // one listing serves both passes
  EXPECT_EQ(folder.lookups, 0);
  EXPECT_EQ(err.str(), "renumber: cannot rename '02.txt' to '.2.in': File exists\n"
                       "renumber: cannot rename 'subtask1_02.txt' to '.4.in': File exists\n");
}

// The ids line of a set of 30,000 files, ids far apart, is 200 kB: it is
// composed and written a piece at a time after its pass's lines, only the
// last piece on disk at once, and reads back as one line.
TEST_F(Recorder, WritesALongIdsLineInPiecesThatReadAsOne) {
  constexpr int kFiles = 30000;
  make(0, 1, kFiles);
  for (int i = 1; i <= kFiles; ++i)
    folder.ids[data_file(0, i)] = 1000 + 7 * static_cast<FileId>(i) * static_cast<FileId>(i);
  std::vector<std::string> calls;
  store.calls = &calls;
  run({kFiles, 0, {}, -1, RunEnd::finished, false});
  const auto record = parse_record(store.text).record;
  ASSERT_TRUE(record);
  ASSERT_EQ(record->passes.size(), 1u);
  const PassRecord& pass = record->passes.front();
  std::int64_t wrong = 0;
  for (int i = 1; i <= kFiles; ++i) wrong += pass.id_of(i) != folder.ids[data_file(0, i)];
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(store.text, record_text(*record));
  EXPECT_GE(store.begins + store.appends, 4);  // the begin, the ids in pieces, the end
  EXPECT_EQ(store.durable_appends, 1);          // the ids line's last piece
  std::size_t largest = 0;
  for (const std::string& call : calls) largest = std::max(largest, call.size());
  EXPECT_LE(largest, std::size_t{65536} + 7);  // "append " and a piece
}

TEST_F(Recorder, ARunThatPlansNothingLeavesTheRecordAlone) {
  store.text = kHead + "pass flat 0 1\ntaken -\n";
  store.exists = true;
  const std::string before = store.text;
  run({0, 0});
  EXPECT_EQ(store.text, before);
  EXPECT_EQ(store.begins + store.appends + store.drops, 0);
}

// No record of this folder stands, or none that an undo would take: the
// run says so once and goes on.
TEST_F(Recorder, SaysOnceWhenTheRecordCannotBeKeptAndGoesOn) {
  for (const std::string old : {"", "an unreadable record\n", "renumber run record 2\nfolder /other\nidentity 1:1\npass flat 0 1\ntaken -\n"}) {
    SCOPED_TRACE(old);
    store = FakeRecordStore();
    store.text = old;
    store.exists = !old.empty();
    store.refuse_write = true;
    run({2, 3});
    EXPECT_EQ(err.str(),
              "renumber: cannot keep the record of this run in '/state/renumber/x.record': "
              "Read-only file system\n");
    EXPECT_EQ(log.size(), 2u + 2 * 3);  // every rename ran
    EXPECT_EQ(store.text, old);
    EXPECT_EQ(store.begins, 1);
  }
}

// The store will not read this folder's records (not the user's own, a
// link...): the run keeps none, says why, and never writes there.
TEST_F(Recorder, KeepsNoRecordWhereTheStoreReadsNone) {
  unusable = "it is not yours";
  run({2, 3});
  EXPECT_EQ(err.str(),
            "renumber: cannot keep the record of this run in '/state/renumber/x.record': it is "
            "not yours\n");
  EXPECT_EQ(log.size(), 2u + 2 * 3);
  EXPECT_EQ(store.begins + store.appends + store.drops, 0);
}

// An undo would take the older record, which stands, for this run's: the
// run renames nothing and says how to go on.
TEST_F(Recorder, RenamesNothingWhereItsRecordCannotBeBegunOverAnOlderOne) {
  const std::string old = kHead + "pass subtasks 0 2\ntaken -\nend finished 2\n";
  for (const bool flat : {true, false}) {
    store = FakeRecordStore();
    store.text = old;
    store.exists = true;
    store.refuse_write = true;
    make(flat ? 0 : 1, 1, 3);
    run({flat ? 3 : 0, 3});
    EXPECT_TRUE(refused);
    EXPECT_TRUE(log.empty()) << log[0];
    EXPECT_EQ(err.str(),
              "renumber: cannot keep the record of this run in '/state/renumber/x.record': "
              "Read-only file system; nothing was renamed, since --undo would take the older "
              "record '/state/renumber/x.record' for this run's: make the state folder writable, "
              "or take the older runs back with --undo, or remove '/state/renumber/x.record'\n");
    EXPECT_EQ(store.text, old);
  }
}

// The record begun cannot take the subtask pass, nor before it the flat
// set's failure: an undo would take the flat set alone for the whole run,
// so the subtask sets are not renamed.
TEST_F(Recorder, RenamesNoSetThatCannotBeAddedToTheRecordBegun) {
  const struct {
    const char* failing;
    std::vector<std::string> ran;
    std::string said;
  } cases[] = {
      {"", {"run ren 01.txt .1.in", "run ren 02.txt .2.in"}, ""},
      {"2",
       {"run ren 01.txt .1.in", "run ren 02.txt .2.in"},
       "renumber: cannot rename '02.txt' to '.2.in': File exists\n"
       "renumber: cannot keep the record of this run in '/state/renumber/x.record': "
       "Read-only file system\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    store = FakeRecordStore();
    folder = FakeFolder();
    make(0, 1, 2);
    make(1, 1, 3);
    store.refuse_append = true;
    run({2, 3, NumberSet::parse(*c.failing ? c.failing : "-").value()});
    EXPECT_TRUE(refused);
    EXPECT_EQ(log, c.ran);
    EXPECT_EQ(store.text, kHead + "pass flat 0 2\ntaken -\nsources 1-2\n");
    EXPECT_EQ(err.str(), c.said +
                             "renumber: cannot keep the record of this run in "
                             "'/state/renumber/x.record': Read-only file system; the rest was not "
                             "renamed, since --undo would take back only the sets that the record "
                             "holds\n");
  }
}

// Once begun, a record that cannot take a failure's line would have --undo
// look for that file under its new name: the run stops before its next
// rename, and says so as it happens and as it ends.
TEST_F(Recorder, StopsBeforeTheNextRenameWhereALineCannotBeAddedToTheRecord) {
  make(1, 1, 4);
  store.refuse_append = true;
  run({0, 4, NumberSet::parse("2").value()});
  EXPECT_TRUE(refused);
  EXPECT_EQ(log, (std::vector<std::string>{"echo ren subtask1_01.txt .1.in", "run ren subtask1_01.txt .1.in",
                                           "echo ren subtask1_02.txt .2.in", "run ren subtask1_02.txt .2.in"}));
  EXPECT_EQ(err.str(),
            "renumber: cannot rename 'subtask1_02.txt' to '.2.in': File exists\n"
            "renumber: cannot keep the record of this run in '/state/renumber/x.record': "
            "Read-only file system\n"
            "renumber: cannot keep the record of this run in '/state/renumber/x.record': "
            "Read-only file system; the rest was not renamed, since --undo would take back only "
            "the sets that the record holds\n");
}

// Over a record that stands, a run that cannot keep one of its own for any
// reason renames nothing, and names no record as its own.
TEST_F(Recorder, RenamesNothingOverAnOlderRecordWhateverKeepsItsOwnFromBeingBegun) {
  const struct {
    const char* what;
    std::string unusable;
    std::string unreadable_folder;
    std::string reason;
  } cases[] = {
      {"a state folder that cannot be read", "cannot open '/state/renumber': Permission denied", "",
       "cannot open '/state/renumber': Permission denied"},
      {"a folder that cannot be listed", "", "Permission denied",
       "cannot read the current folder: Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store = FakeRecordStore();
    folder = FakeFolder();
    store.text = kHead + "pass subtasks 0 2\ntaken -\nend finished 2\n";
    store.exists = true;
    const std::string old = store.text;
    unusable = c.unusable;
    folder.unreadable = c.unreadable_folder;
    make(1, 1, 3);
    run({0, 3});
    EXPECT_TRUE(refused);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(err.str(), "renumber: cannot keep the record of this run: " + c.reason +
                             "; nothing was renamed, since --undo would take an older record of "
                             "this folder for this run's\n");
    EXPECT_EQ(store.text, old);
    EXPECT_EQ(store.begins, 0);
  }
}

// The oldest records go only once the run has renamed something of its own.
TEST_F(Recorder, TrimsTheHistoryOnlyOnceTheRunHasRenamedSomething) {
  make(1, 1, 2);
  run({0, 2, NumberSet::parse("1-2").value()});
  EXPECT_EQ(store.begins, 1);
  EXPECT_EQ(store.trims, 0);
  EXPECT_FALSE(store.exists);
  run({0, 2, NumberSet::parse("1").value()});
  EXPECT_EQ(store.trims, 1);
  EXPECT_TRUE(store.exists);
}

// A record that cannot be used (garbled, not the user's) stands: once it is
// gone, an undo would take the one below it for this run's.
TEST_F(Recorder, RenamesNothingWhereItsRecordCannotBeBegunOverOneThatCannotBeUsed) {
  store.text = "garbled\n";
  store.exists = true;
  store.refuse_write = true;
  over_a_record = true;
  make(0, 1, 2);
  run({2, 0, {}, -1, RunEnd::finished, false});
  EXPECT_TRUE(refused);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(store.text, "garbled\n");
}

TEST_F(Recorder, AFolderThatCannotBeListedKeepsNoRecord) {
  folder.unreadable = "Permission denied";
  run({0, 3});
  EXPECT_EQ(err.str(),
            "renumber: cannot keep the record of this run in '/state/renumber/x.record': "
            "cannot read the current folder: Permission denied\n");
  EXPECT_FALSE(store.exists);
  EXPECT_EQ(log.size(), 2u * 3);
}

// A run interrupted after 6 renames of 8, `.3.in` taken before it and
// rename 5 failing; then the same answers again.
TEST_F(Recorder, ARerunCountsWhatTheInterruptedRunMadeAsDoneAndRecordsOnlyItsOwn) {
  for (const RunEnd end : {RunEnd::interrupted, RunEnd::input_ended}) {
    for (const bool killed : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(end)) + (killed ? " killed" : ""));
      store = FakeRecordStore();
      folder = FakeFolder();
      folder.names = {".3.in"};
      make(1, 1, 8);
      run({0, 8, NumberSet::parse("3,5").value(), 6, end});
      renamed(1, {1, 2, 4, 6});
      if (killed) store.text = store.text.substr(0, store.text.rfind("end "));
      const std::string first = store.text;
      // Made since by someone else, the old name still there: not the run's.
      folder.names.insert(".7.in");
      // Killed between the link and the unlink of rename 6: under both names.
      if (killed) {
        folder.names.insert("subtask1_06.txt");
        folder.second_links = {".6.in"};
      }

      run({0, 8, NumberSet::parse("3,5,7").value()});
      const std::string done = killed ? "3" : "4";
      EXPECT_EQ(err.str(), "renumber: cannot rename 'subtask1_03.txt' to '.3.in': File exists\n"
                           "renumber: cannot rename 'subtask1_05.txt' to '.5.in': File exists\n"
                           "renumber: cannot rename 'subtask1_07.txt' to '.7.in': File exists\n"
                           "renumber: " + done + " renames had been done by the interrupted run\n");
      std::vector<std::string> expected;
      for (const int i : {3, 5, 6, 7, 8}) {
        if (i == 6 && !killed) continue;
        const std::string line = "ren " + source(i) + " " + target(i);
        expected.push_back("echo " + line);
        expected.push_back("run " + line);
      }
      EXPECT_EQ(log, expected);
      EXPECT_EQ(folder.names.count(".6.in"), killed ? 0u : 1u);
      // The new record holds the interrupted run's renames as taken, not as
      // its own; that run's record stays below it.
      EXPECT_EQ(store.text, kHead + "pass subtasks 0 8\n" +
                                (killed ? "done 1-2,4\ntaken 1-4,7\nsources 3,5-8\n"
                                        : "done 1-2,4,6\ntaken 1-4,6-7\nsources 3,5,7-8\n") +
                                "failed 3\nfailed 5\nfailed 7\nend finished 8\n");
      EXPECT_EQ(store.older, std::vector<std::string>{first});
    }
  }
}

// However a finishing rerun ends, its undo takes back its own renames, and
// the next undo the interrupted run's.
TEST_F(Recorder, ARerunThatEndsEarlyLeavesTheInterruptedRunsRecordToUndo) {
  const struct {
    const char* what;
    Answers rerun;
  } cases[] = {
      {"input ended after the flat set", {3, 2, {}, -1, RunEnd::input_ended, false}},
      {"interrupted at the subtask prompt", {3, 2, {}, -1, std::nullopt, false}},
      {"killed between the passes", {3, 2, {}, -1, std::nullopt, false}},
      {"finished", {3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store = FakeRecordStore();
    folder = FakeFolder();
    make(0, 1, 3);
    make(1, 1, 2);
    run({3, 2, {}, 4, RunEnd::interrupted});  // the flat set and subtask1_01.txt
    renamed(0, {1, 2, 3});
    renamed(1, {1}, 3);
    const std::string first = store.text;

    run(c.rerun);
    EXPECT_EQ(err.str(), !c.rerun.end ? ""
                         : c.rerun.subtask_pass
                             ? "renumber: 4 renames had been done by the interrupted run\n"
                             : "renumber: 3 renames had been done by the interrupted run\n");
    if (!c.rerun.subtask_pass) {
      EXPECT_EQ(store.text, first) << "nothing of its own to undo";
      EXPECT_TRUE(store.older.empty());
      EXPECT_EQ(undo_plan(), "4 3 2 1");
      continue;
    }
    renamed(1, {2}, 3);
    EXPECT_EQ(store.older, std::vector<std::string>{first});
    EXPECT_EQ(undo_plan(), "5");
    std::string reason;
    store.drop(reason);
    EXPECT_EQ(undo_plan(), "4 3 2 1");
  }
}

// The interrupted run failed 03.txt, which was missing; put back since, the
// rerun renames it and is killed at its next prompt.
TEST_F(Recorder, ARerunOfARenameThatFailedIsTheRerunsToUndo) {
  make(0, 1, 5);
  folder.names.erase("03.txt");
  run({5, 0, NumberSet::parse("3").value(), -1, RunEnd::input_ended, false});
  // Not there as the pass began: no rename of its own, so no failure either.
  EXPECT_NE(store.text.find("taken -\nsources 1-2,4-5\n"), std::string::npos) << store.text;
  EXPECT_EQ(store.text.find("failed 3\n"), std::string::npos) << store.text;
  renamed(0, {1, 2, 4, 5});
  folder.names.insert("03.txt");
  const std::string first = store.text;

  run({5, 0, {}, -1, std::nullopt, false});
  renamed(0, {3});
  EXPECT_EQ(store.text, kHead + "pass flat 0 5\ndone 1-2,4-5\ntaken 1-2,4-5\nsources 3\n");
  EXPECT_EQ(undo_plan(), "3");
  std::string reason;
  store.drop(reason);
  EXPECT_EQ(store.text, first);
  EXPECT_EQ(undo_plan(), "5 4 2 1");
}

// Nothing renamed in the flat pass, so no record while the subtask
// questions wait; the first rename of the subtask pass begins it, with the
// flat pass and its failures.
TEST_F(Recorder, ARecordDroppedAfterAPassThatRenamedNothingIsBegunAnewWhole) {
  store.text = kHead + "pass flat 0 1\ntaken -\nend finished 1\n";
  store.exists = true;
  const std::string old = store.text;
  make(0, 1, 2);
  make(1, 1, 2);
  run({2, 2, NumberSet::parse("1-2").value()});
  EXPECT_EQ(store.text, kHead + "pass flat 0 2\ntaken -\nsources 1-2\nfailed 1\nfailed 2\n"
                                "pass subtasks 0 2\ntaken -\nsources 3-4\nend finished 4\n");
  EXPECT_EQ(store.older, std::vector<std::string>{old});
  EXPECT_EQ(store.begins, 2);
}

// On fusefat the folder's times never change: --auto's listing is served
// although a taken .2.in was moved away since. The rename to it is the run's.
TEST_F(Recorder, ARenameToATargetTheListingCalledTakenIsRecordedAsMade) {
  make(0, 1, 3);
  folder.names.insert(".2.in");
  folder.stamp_value = "never changes";
  ListingCache listing(folder);
  std::string reason;
  ASSERT_TRUE(listing.list_and_keep([](std::string_view) {}, reason));
  folder.names.erase(".2.in");
  view = &listing;
  run({3, 0, {}, -1, RunEnd::finished, false});
  renamed(0, {1, 2, 3});
  EXPECT_EQ(store.text, kHead + "pass flat 0 3\ntaken 2\nsources 1-3\nmade 2\nend finished 3\n");
  EXPECT_EQ(store.durable_appends, 1) << "the made line, on disk at once";
  EXPECT_EQ(undo_plan(), "3 2 1");
}

// The walk passes over what its listing lacks; a source made after it, which
// the record's own listing finds, is recorded as failed, never as made, so
// that the undo leaves it where it is.
TEST_F(Recorder, ASourcePassedOverIsRecordedAsNotRenamed) {
  make(0, 1, 1);
  make(1, 1, 1);
  make(1, 5, 5);
  Answers answers{3, 1000};
  answers.walk_listed = true;
  answers.appear = {"02.txt", "subtask1_02.txt"};
  run(answers);
  std::vector<std::string> not_echoes;
  for (const std::string& entry : log)
    if (entry.rfind("echo ", 0) != 0) not_echoes.push_back(entry);
  EXPECT_EQ(not_echoes, (std::vector<std::string>{"run ren 01.txt .1.in", "pass 02.txt 03.txt 2",
                                           "run ren subtask1_01.txt .4.in",
                                           "pass subtask1_02.txt subtask1_04.txt 3",
                                           "run ren subtask1_05.txt .8.in",
                                           "pass subtask1_06.txt subtask1_1000.txt 995"}));
  EXPECT_EQ(store.text, kHead +
                            "pass flat 0 3\ntaken -\nsources 1-2\n"
                            "failed 2\n"
                            "pass subtasks 0 1000\ntaken -\nsources 4-5,8\n"
                            "failed 5\n"
                            "end finished 1003\n");
  renamed(0, {1});
  folder.names.erase("subtask1_01.txt");
  folder.names.erase("subtask1_05.txt");
  folder.names.insert(".4.in");
  folder.names.insert(".8.in");
  EXPECT_EQ(undo_plan(), "8 4 1");
}

// A rerun that walks with its listing still counts the interrupted run's
// renames as done, though their sources are gone: they are not passed over.
TEST_F(Recorder, ARerunWithItsListingCountsTheDoneRenamesAsDone) {
  make(1, 1, 4);
  Answers first{0, 4};
  first.stop_after = 2;
  first.end = RunEnd::interrupted;
  run(first);
  renamed(1, {1, 2});
  Answers rerun{0, 4};
  rerun.walk_listed = true;
  run(rerun);
  EXPECT_EQ(log, (std::vector<std::string>{"echo ren subtask1_03.txt .3.in",
                                           "run ren subtask1_03.txt .3.in",
                                           "echo ren subtask1_04.txt .4.in",
                                           "run ren subtask1_04.txt .4.in"}));
  EXPECT_EQ(err.str(), "renumber: 2 renames had been done by the interrupted run\n");
}

// A dry run after an interrupted run: what the rerun counts as done, with
// nothing written, nothing repaired.
TEST_F(Recorder, ADryRunCountsWhatARerunWouldCountAsDoneAndWritesNothing) {
  make(1, 1, 4);
  run({0, 4, {}, 2, RunEnd::interrupted});
  renamed(1, {1, 2});
  folder.names.insert("subtask1_03.txt");
  folder.names.insert(".3.in");
  folder.second_links = {".3.in"};
  const FakeRecordStore before = store;
  run({0, 4, {}, -1, RunEnd::finished, true, true});
  EXPECT_EQ(err.str(), "renumber: 2 renames had been done by the interrupted run\n");
  EXPECT_EQ(log, (std::vector<std::string>{
                     "echo ren subtask1_03.txt .3.in", "run ren subtask1_03.txt .3.in",
                     "echo ren subtask1_04.txt .4.in", "run ren subtask1_04.txt .4.in"}));
  EXPECT_EQ(store.text, before.text);
  EXPECT_EQ(store.begins + store.appends + store.drops, before.begins + before.appends + before.drops);
  EXPECT_EQ(folder.names.count(".3.in"), 1u);
}

TEST_F(Recorder, OnlyTheSameAnswersAfterAnUnfinishedRunCountAsARerun) {
  const std::string head = "renumber run record 1\nfolder /data\n";
  const struct {
    std::string record;
    int files;
  } cases[] = {
      {head + "pass subtasks 0 3\ntaken -\nend interrupted 2\n", 4},
      {head + "pass subtasks 1 3\ntaken -\n", 3},
      {head + "pass flat 0 3\ntaken -\n", 3},
      {"renumber run record 1\nfolder /other\npass subtasks 0 3\ntaken -\n", 3},
      // Finished: its renames fail again.
      {head + "pass subtasks 0 3\ntaken -\nend finished 3\n", 3},
  };
  for (const auto& c : cases) {
    store = FakeRecordStore();
    store.text = c.record;
    store.exists = true;
    folder.names = {".1.in", ".2.in"};
    make(1, 1, c.files);
    run({0, c.files, NumberSet::parse("1-2").value()});
    EXPECT_EQ(err.str().find("had been done"), std::string::npos) << c.record << err.str();
    EXPECT_EQ(store.text.rfind(kHead + "pass subtasks 0 " + std::to_string(c.files) +
                                   "\ntaken 1-2\nsources 1-" + std::to_string(c.files) +
                                   "\nfailed 1\nfailed 2\nend finished ",
                               0),
              0u)
        << c.record << store.text;
    EXPECT_EQ(store.older, std::vector<std::string>{c.record});
  }
}

// Every rename fails: the record is the one before the run, byte for byte,
// however the run ends; none when there was none.
TEST_F(Recorder, ARunThatRenamesNothingLeavesTheOldRecordTheLatest) {
  const struct {
    std::string record;  // empty for none
    bool refuse_drop;
  } cases[] = {
      {kHead + "pass flat 0 3\ntaken 3\nfailed 2\npass subtasks 0 2\ntaken -\nend interrupted 4\n",
       false},
      {kHead + "pass flat 0 2\ntaken -\nend finished 2\n", false},  // the same answers
      {kHead + "pass flat 0 3\ntaken -\n", false},                   // killed
      {"", false},
      {"", true},
  };
  for (const auto& c : cases) {
    // Killed at the subtask prompt too: there is no record of its own then.
    for (const std::optional<RunEnd> end : {std::optional<RunEnd>(RunEnd::finished),
                                            std::optional<RunEnd>(RunEnd::interrupted),
                                            std::optional<RunEnd>(RunEnd::input_ended),
                                            std::optional<RunEnd>()}) {
      SCOPED_TRACE(c.record + std::to_string(end ? static_cast<int>(*end) : -1));
      store = FakeRecordStore();
      store.text = c.record;
      store.exists = !c.record.empty();
      store.refuse_drop = c.refuse_drop;
      folder.names = {".1.in", ".2.in"};
      make(0, 1, 2);
      run({2, 0, NumberSet::parse("1-2").value(), -1, end, end.has_value()});
      if (c.refuse_drop) {
        // This run's record stays, with nothing of its own to undo.
        EXPECT_EQ(store.text.rfind(
                      kHead + "pass flat 0 2\ntaken 1-2\nsources 1-2\nfailed 1\nfailed 2\n", 0),
                  0u)
            << store.text;
      } else {
        EXPECT_EQ(store.exists, !c.record.empty());
        EXPECT_EQ(store.text, c.record);
        EXPECT_TRUE(store.older.empty());
      }
    }
  }
  // One rename made: the run's own record stays.
  store = FakeRecordStore();
  store.text = cases[0].record;
  store.exists = true;
  folder.names = {".1.in"};
  make(0, 1, 2);
  run({2, 0, NumberSet::parse("1").value()});
  EXPECT_EQ(store.text, kHead + "pass flat 0 2\ntaken 1\nsources 1-2\nfailed 1\nend finished 2\n");
}

// Where the folder finds names whatever their case, a source listed in another
// case (02.TXT for 02.txt) is the file that the run renames: its spelling is
// kept. Where case counts, such a name is another file, as two spellings of
// one show.
TEST_F(Recorder, KeepsASourceSpeltInAnotherCaseWhereTheFolderIgnoresCase) {
  const struct {
    bool case_blind;
    std::set<std::string> names;
    std::string record;
  } cases[] = {
      {true, {"01.txt", "02.TXT", "03.TXT", "Subtask1_01.txt", "subtask1_02.TXT", ".5.in"},
       kHead + "pass flat 0 2\nspelled 2 02.TXT\ntaken -\nsources 1-2\n"
               "pass subtasks 0 2\nspelled 3 Subtask1_01.txt\nspelled 4 subtask1_02.TXT\ntaken -\n"
               "sources 3-4\nend finished 4\n"},
      {false,
       {"01.txt", "02.txt", "02.TXT", "subtask1_01.txt", "Subtask1_01.txt", "subtask1_02.txt"},
       kHead + "pass flat 0 2\ntaken -\nsources 1-2\npass subtasks 0 2\ntaken -\nsources 3-4\n"
               "end finished 4\n"},
      // Which of the two the run renamed, its listing cannot tell.
      {true, {"01.txt", "02.TXT", "02.Txt", "subtask1_01.txt", "subtask1_02.txt"},
       kHead + "pass flat 0 2\ntaken -\nsources 1\nmade 2\npass subtasks 0 2\ntaken -\n"
               "sources 3-4\nend finished 4\n"},
  };
  for (const auto& c : cases) {
    store = FakeRecordStore();
    folder = FakeFolder();
    folder.names = c.names;
    folder.case_blind = c.case_blind;
    run({2, 2});
    EXPECT_EQ(store.text, c.record);
  }
}

// A run's end line must not reach the disk before its renames: the folder is
// flushed once, just before it, by a run that renamed something of its own;
// where the flush fails, the record is left without an end, as a killed
// run's, and the run says why.
TEST_F(Recorder, FlushesTheFolderOnceBeforeTheEndOfARunThatRenamed) {
  const struct {
    const char* what;
    int flat;
    const char* failing;
    int stop_after;
    RunEnd end;
    const char* unflushable;
    std::vector<std::string> calls;  // after the record's begin
    std::string said;
  } cases[] = {
      {"two sets renamed", 2, "-", -1, RunEnd::finished, "",
       {"append pass subtasks 0 1\ntaken -\nsources 3\n", "sync", "append end finished 3\n"},
       ""},
      {"interrupted", 2, "-", 1, RunEnd::interrupted, "",
       {"sync", "append end interrupted 1\n"}, ""},
      {"every rename failed", 2, "1-2", -1, RunEnd::finished, "",
       {"append failed 1\n", "append failed 2\n", "drop"},
       "renumber: cannot rename '01.txt' to '.1.in': File exists\n"
       "renumber: cannot rename '02.txt' to '.2.in': File exists\n"},
      {"the flush fails", 2, "-", -1, RunEnd::finished, "Input/output error",
       {"append pass subtasks 0 1\ntaken -\nsources 3\n", "sync"},
       "renumber: cannot flush the folder '/data': Input/output error\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> calls;
    store = FakeRecordStore();
    folder = FakeFolder({"01.txt", "02.txt", "subtask1_01.txt"});
    store.calls = &calls;
    folder.calls = &calls;
    folder.unflushable = c.unflushable;
    const bool failing = std::string(c.failing) != "-";
    run({c.flat, failing ? 0 : 1, NumberSet::parse(c.failing).value(), c.stop_after, c.end});
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "begin");
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()), c.calls);
    EXPECT_EQ(err.str(), c.said);
  }
  // A dry run writes nothing and flushes nothing.
  folder = FakeFolder();
  run({2, 1, {}, -1, RunEnd::finished, true, true});
  EXPECT_EQ(folder.syncs, 0);
}

}  // namespace
