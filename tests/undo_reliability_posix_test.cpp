// However a run or an undo is ended, by a signal it holds back or by
// SIGKILL, with the system's no-replace rename or with the fallback: --undo
// leaves the folder exactly as it was before the run, and the same answers
// again finish an interrupted run with no failure.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "support/child_process_posix.h"
#include "support/data_names.h"
#include "support/folder_records.h"
#include "support/split_rename_posix.h"
#include "support/state_home.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;

constexpr int kFiles = 20000;
const std::string kAnswers = "1 0 1 " + std::to_string(kFiles) + "\n";

// Preloads the shim that has the no-replace rename refused as unsupported.
const std::vector<std::string> kFallback = {"LD_PRELOAD=" RENUMBER_UNSUPPORTED_SHIM,
                                            "ASAN_OPTIONS=verify_asan_link_order=0"};

using Param = std::tuple<int, bool>;

class Interrupted : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    signal_number = std::get<0>(GetParam());
    environment = std::get<1>(GetParam()) ? kFallback : std::vector<std::string>{};
    seed = std::random_device{}();
    random.seed(seed);
  }

  void make_files(bool with_taken) {
    for (int i = 1; i <= kFiles; ++i) folder.write(source(i), "data " + std::to_string(i));
    if (!with_taken) return;
    for (const int taken : {5, 777, 15000}) folder.write(target(taken), "taken");
    // Taken before the run, with its old name missing: the run's rename
    // fails, and no undo may take .9000.in for a name the run made.
    fs::remove(folder.path() / source(9000));
    folder.write(target(9000), "taken, no old name");
  }

  ProcessResult run_to_end(const std::vector<std::string>& arguments, const std::string& input) {
    return ChildProcess(RENUMBER_EXECUTABLE, arguments, folder.path(), input, environment).wait();
  }

  // Starts it, sends the signal after a random delay, and waits for the end.
  ProcessResult interrupt(const std::vector<std::string>& arguments, const std::string& input) {
    const int delay = std::uniform_int_distribution<int>(0, 400)(random);
    trace = "seed " + std::to_string(seed) + ", signal after " + std::to_string(delay) + " ms";
    ChildProcess child(RENUMBER_EXECUTABLE, arguments, folder.path(), input, environment);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    child.send(signal_number);
    return child.wait();
  }

  // Undoes the runs, `runs` at most, one by one, which must leave the
  // folder as `before`; an undo more must find nothing left.
  void expect_undone(const Entries& before, int runs = 1) {
    for (int undone = 0;; ++undone) {
      const ProcessResult undo = run_to_end({"--undo"}, "");
      if (undo.status == 6) {
        EXPECT_EQ(undo.err, "renumber: nothing to undo in this folder\n");
        break;
      }
      EXPECT_EQ(undo.status, 0) << undo.err;
      EXPECT_EQ(undo.err, "");
      if (undo.status != 0 || undone == runs) {
        ADD_FAILURE() << "undo " << undone + 1 << " of " << runs << " ended with " << undo.status;
        break;
      }
    }
    EXPECT_EQ(folder.entries(), before);
  }

  int signal_number = 0;
  std::vector<std::string> environment;
  unsigned seed = 0;
  std::mt19937 random;
  std::string trace;
  TempFolder folder;
};

TEST_P(Interrupted, RunIsUndoneToTheFolderAsBefore) {
  make_files(true);
  const Entries before = folder.entries();
  const ProcessResult r = interrupt({}, kAnswers);
  SCOPED_TRACE(trace);
  EXPECT_TRUE(r.status == -1 || r.status == 1) << r.status << r.err;
  expect_undone(before);
}

TEST_P(Interrupted, UndoRunAgainFinishesTheUndo) {
  make_files(true);
  const Entries before = folder.entries();
  ASSERT_EQ(run_to_end({}, kAnswers).status, 1);
  const ProcessResult undo = interrupt({"--undo"}, "");
  SCOPED_TRACE(trace);
  EXPECT_TRUE(undo.status == -1 || undo.status == 0) << undo.status << undo.err;
  if (signal_number != SIGKILL && undo.signal != 0) {
    const std::string lead = "renumber: interrupted after ";
    EXPECT_TRUE(undo.err.empty() || undo.err.rfind(lead, 0) == 0) << undo.err;
  }
  expect_undone(before);
}

TEST_P(Interrupted, RunWithTheSameAnswersFinishesIt) {
  make_files(false);
  const Entries before = folder.entries();
  Entries renamed;
  for (int i = 1; i <= kFiles; ++i) renamed[target(i)] = "data " + std::to_string(i);

  if (interrupt({}, kAnswers).status == 0) {  // it had finished before the signal came
    EXPECT_EQ(folder.entries(), renamed);
    return expect_undone(before);
  }
  SCOPED_TRACE(trace);
  int done = 0;  // the new names that the interrupted run made
  const Entries after = folder.entries();
  for (const auto& entry : after)
    if (begins_as_target(entry.first) &&
        after.count(source(std::stoi(entry.first.substr(kTargetPrefix.size())))) == 0)
      ++done;
  const ProcessResult rerun = run_to_end({}, kAnswers);
  EXPECT_EQ(rerun.status, 0) << rerun.err.substr(0, 400);
  EXPECT_EQ(rerun.err, done == 0 ? std::string()
                                 : "renumber: " + std::to_string(done) +
                                       (done == 1 ? " rename had" : " renames had") +
                                       " been done by the interrupted run\n");
  EXPECT_EQ(folder.entries(), renamed);
  expect_undone(before, 2);
}

TEST_P(Interrupted, AutoFinishesItWithItsAnswers) {
  make_files(false);
  const Entries before = folder.entries();
  Entries renamed;
  for (int i = 1; i <= kFiles; ++i) renamed[target(i)] = "data " + std::to_string(i);

  const ProcessResult first = interrupt({}, kAnswers);
  SCOPED_TRACE(trace);
  if (first.status == 0) {  // it had finished before the signal came
    EXPECT_EQ(folder.entries(), renamed);
    return expect_undone(before);
  }
  const bool began = first.out.find("ren ") != std::string::npos;
  // The mode, for an --auto of its own where no run had begun.
  const ProcessResult rerun = run_to_end({"--auto"}, "0\n");
  EXPECT_EQ(rerun.status, 0) << rerun.err.substr(0, 400);
  const std::string takes =
      "renumber: --auto finishes the interrupted run in this folder with its answers: " +
      kAnswers.substr(0, kAnswers.size() - 1) + "\n";
  if (began) {
    EXPECT_EQ(rerun.err.rfind(takes, 0), 0u) << rerun.err.substr(0, 400);
  }
  EXPECT_EQ(rerun.err.find("cannot rename"), std::string::npos);
  EXPECT_EQ(rerun.err.find("warning"), std::string::npos);
  EXPECT_EQ(folder.entries(), renamed);
  expect_undone(before, 2);
}

std::string name_of(const ::testing::TestParamInfo<Param>& param) {
  const int number = std::get<0>(param.param);
  const std::string name = number == SIGINT ? "SIGINT" : number == SIGTERM ? "SIGTERM" : "SIGKILL";
  return name + (std::get<1>(param.param) ? "_Fallback" : "_System");
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted,
                         ::testing::Combine(::testing::Values(SIGINT, SIGTERM, SIGKILL),
                                            ::testing::Bool()),
                         name_of);

// "KIND_FINISHER", for a case of an entry's kind and how the run ends.
template <typename Param>
std::string kind_and_finisher(const ::testing::TestParamInfo<Param>& param) {
  return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
}

// SIGKILL between the link and the removal leaves the entry under both
// names: --undo, the same answers and --auto each take it as one entry of
// whatever kind but a folder, and leave alone two that are not one.
class SplitRename : public ::testing::TestWithParam<std::tuple<SplitKind, Finisher>> {};

TEST_P(SplitRename, IsFinishedAsOneEntry) {
  const SplitKind& kind = std::get<0>(GetParam());
  TempFolder folder;
  if (!expect_split_finished(folder.path(), kind, std::get<1>(GetParam()), true))
    GTEST_SKIP() << "cannot make a " << kind.name << " here: " << std::strerror(errno);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SplitRename,
                         ::testing::Combine(::testing::ValuesIn(kSplitKinds),
                                            ::testing::ValuesIn(kFinishers)),
                         kind_and_finisher<SplitRename::ParamType>);

// Killed in the two steps of its first rename, the run made nothing else:
// --undo puts that file back, ends with status 0 and drops the record.
TEST(SplitFirstRename, IsUndoneAsTheRunsOnlyRename) {
  TempFolder folder;
  folder.write(source(1), "data 1");
  folder.write(source(2), "data 2");
  const Entries before = folder.entries();
  run_killed_after_linking(folder.path(), "1 0 1 2\n", target(1));
  ASSERT_EQ(folder.entries().size(), 3u);
  const ProcessResult undo = run_process(RENUMBER_EXECUTABLE, {"--undo"}, folder.path(), "");
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(undo.err, "");
  EXPECT_EQ(folder.entries(), before);
  const ProcessResult again = run_process(RENUMBER_EXECUTABLE, {"--undo"}, folder.path(), "");
  EXPECT_EQ(again.err, "renumber: nothing to undo in this folder\n");
}

// After a split, --undo -n tells what --undo then does: the second name is
// no rename that would fail.
TEST(SplitRenameDryUndo, ShowsWhatTheUndoDoes) {
  const struct {
    int split;  // the rename cut in two
    std::string out;
    std::string err;
  } cases[] = {
      {1, "", "renumber: dry run: 0 renames planned, 0 would fail; nothing was renamed\n"},
      {2, "ren .1.in subtask1_01.txt\n",
       "renumber: dry run: 1 rename planned, 0 would fail; nothing was renamed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.split);
    TempFolder folder;
    folder.write(source(1), "data 1");
    folder.write(source(2), "data 2");
    const Entries before = folder.entries();
    run_killed_after_linking(folder.path(), "1 0 1 2\n", target(c.split));
    const Entries split = folder.entries();
    ASSERT_EQ(split.size(), 3u);
    const ProcessResult dry = run_process(RENUMBER_EXECUTABLE, {"--undo", "-n"}, folder.path(), "");
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, c.out);
    EXPECT_EQ(dry.err, c.err);
    EXPECT_EQ(folder.entries(), split);
    const ProcessResult undo = run_process(RENUMBER_EXECUTABLE, {"--undo"}, folder.path(), "");
    EXPECT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(undo.out, c.out);
    EXPECT_EQ(folder.entries(), before);
  }
}

class NotSplit : public ::testing::TestWithParam<std::tuple<NotASplit, Finisher>> {};

TEST_P(NotSplit, IsLeftAlone) {
  TempFolder folder;
  expect_left_alone(folder.path(), std::get<0>(GetParam()), std::get<1>(GetParam()), true);
}

INSTANTIATE_TEST_SUITE_P(Entries, NotSplit,
                         ::testing::Combine(::testing::ValuesIn(kNotSplitsOffFuse),
                                            ::testing::ValuesIn(kFinishers)),
                         kind_and_finisher<NotSplit::ParamType>);

// ":SECONDS.NANOSECONDS" of the folder's birth, where its file system keeps it.
std::string born(const fs::path& folder) {
  struct statx info;
  if (statx(AT_FDCWD, folder.c_str(), 0, STATX_BTIME, &info) != 0 ||
      (info.stx_mask & STATX_BTIME) == 0)
    return "";
  return ':' + std::to_string(info.stx_btime.tv_sec) + '.' +
         std::to_string(info.stx_btime.tv_nsec);
}

// The record's line of the inode numbers of `files`: the first as it is, each
// next as its difference from the one before.
std::string ids_line(const std::vector<fs::path>& files) {
  std::string line = "ids";
  std::uint64_t last = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    struct stat info;
    EXPECT_EQ(stat(files[i].c_str(), &info), 0) << files[i];
    const auto id = static_cast<std::uint64_t>(info.st_ino);
    if (i == 0) line += ' ' + std::to_string(id);
    else line += id >= last ? " +" + std::to_string(id - last) : " -" + std::to_string(last - id);
    last = id;
  }
  return line + '\n';
}

TEST(RunRecordFile, IsTheUsersAloneAndNothingIsWrittenIntoTheDataFolder) {
  TempFolder folder;
  std::vector<fs::path> sources;
  for (int i = 1; i <= 3; ++i) {
    folder.write(source(i), "data");
    sources.push_back(folder.path() / source(i));
  }
  const std::string ids = ids_line(sources);
  const std::time_t before = std::time(nullptr);
  const ProcessResult r = run_process(RENUMBER_EXECUTABLE, {}, folder.path(), "1 0 1 3");
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.entries().size(), 3u);
  struct stat info;
  ASSERT_EQ(stat(record_folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  const std::vector<fs::path> files = records_of(folder.path());
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(stat(files[0].c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(folder.path().c_str(), &info), 0);
  struct statvfs system;
  ASSERT_EQ(statvfs(folder.path().c_str(), &system), 0);
  const std::string identity =
      std::to_string(system.f_fsid != 0 ? static_cast<std::uint64_t>(system.f_fsid)
                                        : static_cast<std::uint64_t>(info.st_dev)) +
      ':' + std::to_string(static_cast<std::uint64_t>(info.st_ino)) + born(folder.path());
  // When the run began: a time while it ran.
  const std::string text = read_file(files[0]);
  const std::size_t at = text.find("\nbegan ");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string began = text.substr(at + 7, text.find('\n', at + 1) - at - 7);
  EXPECT_GE(std::stoll(began), static_cast<long long>(before));
  EXPECT_LE(std::stoll(began), static_cast<long long>(after));
  EXPECT_EQ(text, "renumber run record 3\nfolder " + fs::canonical(folder.path()).string() +
                      "\nidentity " + identity + "\nbegan " + began +
                      "\npass subtasks 0 3\ntaken -\nsources 1-3\n" + ids +
                      "end finished 3\n");
}

TEST(RunRecordFile, FallsBackToTheHomeFolderAndSaysSoWhenThereIsNone) {
  TempFolder home;
  TempFolder folder;
  folder.write(source(1), "data");
  ProcessResult r = ChildProcess(RENUMBER_EXECUTABLE, {}, folder.path(), "1 0 1 1",
                                 {"XDG_STATE_HOME=relative/path", "HOME=" + home.path().string()})
                        .wait();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(fs::is_directory(home.path() / ".local" / "state" / "renumber"));
  EXPECT_EQ(ChildProcess(RENUMBER_EXECUTABLE, {"--undo"}, folder.path(), "",
                         {"XDG_STATE_HOME=", "HOME=" + home.path().string()})
                .wait()
                .status,
            0);
  EXPECT_EQ(folder.entries(), (Entries{{source(1), "data"}}));

  r = ChildProcess(RENUMBER_EXECUTABLE, {}, folder.path(), "1 0 1 1",
                   {"XDG_STATE_HOME=", "HOME="})
          .wait();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "renumber: cannot keep the record of this run: neither XDG_STATE_HOME nor HOME names "
            "a folder\n");
  EXPECT_EQ(folder.entries(), (Entries{{target(1), "data"}}));
}

}  // namespace

namespace {

// The folder removed and made anew at its path, holding someone else's
// files under the names the run made: on ext4 the new folder mostly gets the
// old one's inode, and only the birth time tells them apart. The new folder's
// history is its own, empty.
TEST(RunRecordFile, AFolderMadeAnewAtThePathIsNotTheRunsFolder) {
  TempFolder parent;
  const fs::path task = parent.path() / "task";
  fs::create_directory(task);
  for (int i = 1; i <= 2; ++i) write_file(task / source(i), "data");
  ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, task, "1 0 1 2").status, 0);
  const std::vector<fs::path> records = records_of(task);
  ASSERT_EQ(records.size(), 1u);
  struct stat before;
  ASSERT_EQ(stat(task.c_str(), &before), 0);
  fs::remove_all(task);
  fs::create_directory(task);
  struct stat after;
  ASSERT_EQ(stat(task.c_str(), &after), 0);
  if (after.st_ino != before.st_ino) std::printf("the new folder got an inode of its own\n");
  for (int i = 1; i <= 2; ++i) write_file(task / target(i), "someone else's");
  const Entries theirs = folder_entries(task);
  const ProcessResult r = run_process(RENUMBER_EXECUTABLE, {"--undo"}, task, "");
  EXPECT_EQ(r.status, 6) << r.err;
  // The old folder's record is named, not used.
  EXPECT_EQ(r.err, "renumber: nothing to undo in this folder; records of a run in another folder "
                   "at this path are kept in '" + records[0].string() + "'\n");
  EXPECT_EQ(folder_entries(task), theirs);
}

}  // namespace
