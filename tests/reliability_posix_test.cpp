// However a run ends and whatever the folder holds, every data file's
// contents stay in the folder exactly once, under the source or the target
// name, and nothing is replaced.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process_posix.h"
#include "support/data_names.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;

// Preloads the shim that has the no-replace rename refused as unsupported.
const std::vector<std::string> kFallback = {"LD_PRELOAD=" RENUMBER_UNSUPPORTED_SHIM,
                                            "ASAN_OPTIONS=verify_asan_link_order=0"};

// The invariant, for a run over files 1 to `count` of subtask 1. Where
// `one_link_pair` is set, one file may stand under both its names as two hard
// links to the same data: what the link-then-remove fallback leaves when
// SIGKILL lands between its two steps.
void expect_nothing_lost(const fs::path& folder, const Entries& before, const Entries& after,
                         int count, bool one_link_pair = false) {
  int link_pairs = 0;
  std::map<std::string, bool> known;
  for (const auto& entry : before) known[entry.first] = true;
  for (int i = 1; i <= count; ++i) {
    const std::string from = source(i);
    const std::string to = target(i);
    known[to] = true;
    const bool occupied = before.count(to) > 0;
    if (occupied) {
      ASSERT_EQ(after.count(to), 1u) << to;
      EXPECT_EQ(after.at(to), before.at(to)) << to << " was replaced";
      ASSERT_EQ(after.count(from), 1u) << from;
      EXPECT_EQ(after.at(from), before.at(from)) << from;
      continue;
    }
    const int copies = static_cast<int>(after.count(from) + after.count(to));
    if (copies == 2 && one_link_pair && link_pairs++ == 0) {
      EXPECT_TRUE(fs::equivalent(folder / from, folder / to)) << from;
      continue;
    }
    ASSERT_EQ(copies, 1) << from << " is in the folder " << copies << " times";
    const std::string& now = after.count(from) ? after.at(from) : after.at(to);
    EXPECT_EQ(now, before.at(from)) << from;
  }
  for (const auto& entry : after) EXPECT_TRUE(known.count(entry.first)) << entry.first;
}

// An interrupted run finishes the rename in hand, starts none after it, says
// how far it got, and ends by the same signal; one that came before the
// renames began ended it at once, without a word.
void expect_interrupted_report(const ProcessResult& result, int signal_number, int count,
                               const Entries& after) {
  if (result.status == 1) return;  // it had finished before the signal came
  EXPECT_EQ(result.signal, signal_number);
  const std::string lead = "renumber: interrupted after ";
  const std::size_t at = result.err.rfind(lead);
  if (at == std::string::npos) {
    EXPECT_EQ(result.out.find("ren "), std::string::npos) << "renames began, yet no line says so";
    EXPECT_EQ(result.err, "");
    return;
  }
  const int done = std::stoi(result.err.substr(at + lead.size()));
  std::string expected = lead + std::to_string(done) + " of " + std::to_string(count) + " renames";
  if (done > 0) expected += "; the last was '" + source(done) + "' to '" + target(done) + "'";
  EXPECT_EQ(result.err.substr(at), expected + "\n");
  if (done < count) {
    EXPECT_EQ(after.count(source(done + 1)), 1u) << "renamed after the last";
  }
  if (done > 0) {
    EXPECT_EQ(after.count(target(done)), 1u);
  }
}

class InterruptedRun : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(InterruptedRun, LosesNothing) {
  const int signal_number = std::get<0>(GetParam());
  const bool fallback = std::get<1>(GetParam());
  constexpr int kFiles = 20000;
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_ms(0, 400);

  for (int round = 0; round < 2; ++round) {
    const int delay = delay_ms(random);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", signal after " + std::to_string(delay) +
                 " ms");
    TempFolder folder;
    for (int i = 1; i <= kFiles; ++i) folder.write(source(i), "data " + std::to_string(i));
    for (const int taken : {5, 777, 15000}) folder.write(target(taken), "taken");
    const Entries before = folder.entries();

    ChildProcess run(RENUMBER_EXECUTABLE, {}, folder.path(),
                     "1 0 1 " + std::to_string(kFiles) + "\n",
                     fallback ? kFallback : std::vector<std::string>{});
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    run.send(signal_number);
    const ProcessResult result = run.wait();
    EXPECT_TRUE(result.status == -1 || result.status == 1) << result.status;
    const Entries after = folder.entries();
    expect_nothing_lost(folder.path(), before, after, kFiles, fallback && signal_number == SIGKILL);
    if (signal_number != SIGKILL) expect_interrupted_report(result, signal_number, kFiles, after);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, InterruptedRun,
    ::testing::Combine(::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<int, bool>>& param) {
      const int number = std::get<0>(param.param);
      const std::string name = number == SIGINT    ? "SIGINT"
                               : number == SIGTERM ? "SIGTERM"
                               : number == SIGHUP  ? "SIGHUP"
                               : number == SIGQUIT ? "SIGQUIT"
                                                   : "SIGKILL";
      return name + (std::get<1>(param.param) ? "_Fallback" : "_System");
    });

// At a prompt the run ends at once, by the signal, keeping what was renamed
// and saying so; before any rename, without a word.
TEST(InterruptedAtAPrompt, EndsAtOnceSayingWhatWasRenamed) {
  const struct {
    const char* answers;
    const char* waiting;  // what standard output ends with at the prompt
    const char* err;
    Entries after;
  } cases[] = {
      {"0 0 2\n", "num of data : input mode( 0 = in, 1 = out ) : ",
       "renumber: interrupted after 2 of 2 renames; the last was '02.txt' to '.2.in'\n",
       {{".1.in", "01.txt"}, {".2.in", "02.txt"}, {"subtask1_01.txt", "subtask1_01.txt"}}},
      {"1 0\n", "input no of sub tasks : ", "",
       {{"01.txt", "01.txt"}, {"02.txt", "02.txt"}, {"subtask1_01.txt", "subtask1_01.txt"}}},
  };
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.answers) + ", signal " + std::to_string(signal_number));
      TempFolder folder;
      for (const char* name : {"01.txt", "02.txt", "subtask1_01.txt"}) folder.write(name, name);
      ChildProcess run(RENUMBER_EXECUTABLE, {}, folder.path(), c.answers, {}, true);
      const std::string waiting = c.waiting;
      const auto waits = [&] {
        const std::string out = run.out();
        return out.size() >= waiting.size() &&
               out.compare(out.size() - waiting.size(), waiting.size(), waiting) == 0;
      };
      for (int i = 0; i < 1000 && !waits(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ASSERT_TRUE(waits()) << run.out();
      run.send(signal_number);
      const ProcessResult r = run.wait();
      EXPECT_EQ(r.signal, signal_number);
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(folder.entries(), c.after);
    }
  }
}

TEST(Fallback, NeverReplacesAndReportsEachFailure) {
  TempFolder folder;
  for (int i = 1; i <= 4; ++i) folder.write(source(i), "data " + std::to_string(i));
  fs::create_directory(folder.path() / source(5));
  folder.write(target(2), "taken");
  fs::create_directory(folder.path() / target(3));
  fs::create_symlink("nowhere", folder.path() / target(4));

  const ProcessResult r =
      ChildProcess(RENUMBER_EXECUTABLE, {}, folder.path(), "1 0 1 5", kFallback).wait();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "renumber: cannot rename 'subtask1_02.txt' to '.2.in': File exists\n"
            "renumber: cannot rename 'subtask1_03.txt' to '.3.in': File exists\n"
            "renumber: cannot rename 'subtask1_04.txt' to '.4.in': File exists\n"
            "renumber: 3 of 5 renames failed\n");
  // A folder cannot be hard-linked; it is checked for and renamed instead.
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "data 1"},
                                       {source(2), "data 2"},
                                       {".2.in", "taken"},
                                       {source(3), "data 3"},
                                       {".3.in", "<dir>"},
                                       {source(4), "data 4"},
                                       {".4.in", "-> nowhere"},
                                       {".5.in", "<dir>"}}));
}

TEST(ReadOnlyFolder, EachRenameFailsAndNothingChanges) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to bind-mount the folder read-only";
  TempFolder probe;
  if (run_process("/usr/bin/unshare", {"-m", "true"}, probe.path(), "").status != 0)
    GTEST_SKIP() << "this system allows no private mount namespace (unshare -m)";

  TempFolder folder;
  for (int i = 1; i <= 3; ++i) folder.write(source(i), "data " + std::to_string(i));
  const Entries before = folder.entries();
  // In a mount namespace of its own, the folder is mounted read-only over itself.
  const ProcessResult r = run_process(
      "/usr/bin/unshare",
      {"-m", "sh", "-c",
       "mount --bind \"$PWD\" \"$PWD\" && mount -o remount,bind,ro \"$PWD\" && cd \"$PWD\" && "
       "exec \"$0\"",
       RENUMBER_EXECUTABLE},
      folder.path(), "1 0 1 3");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "renumber: cannot rename 'subtask1_01.txt' to '.1.in': Read-only file system\n"
            "renumber: cannot rename 'subtask1_02.txt' to '.2.in': Read-only file system\n"
            "renumber: cannot rename 'subtask1_03.txt' to '.3.in': Read-only file system\n"
            "renumber: 3 of 3 renames failed\n");
  EXPECT_EQ(folder.entries(), before);
}

TEST(OddEntries, RenamesFoldersAndLinksThemselvesAndNeverReplacesThem) {
  TempFolder folder;
  fs::create_directory(folder.path() / source(1));
  folder.write(source(1) + "/inside", "deep");
  folder.write("pointee", "pointed at");
  fs::create_symlink("pointee", folder.path() / source(2));
  folder.write(source(3), "data 3");
  folder.write(source(4), "data 4");
  fs::create_directory(folder.path() / target(3));
  fs::create_symlink("nowhere", folder.path() / target(4));

  const ProcessResult r = run_process(RENUMBER_EXECUTABLE, {}, folder.path(), "1 0 1 4");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "renumber: cannot rename 'subtask1_03.txt' to '.3.in': File exists\n"
            "renumber: cannot rename 'subtask1_04.txt' to '.4.in': File exists\n"
            "renumber: 2 of 4 renames failed\n");
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "<dir>"},
                                       {".2.in", "-> pointee"},
                                       {"pointee", "pointed at"},
                                       {source(3), "data 3"},
                                       {".3.in", "<dir>"},
                                       {source(4), "data 4"},
                                       {".4.in", "-> nowhere"}}));
  std::ifstream inside(folder.path() / ".1.in" / "inside");
  std::string text;
  std::getline(inside, text);
  EXPECT_EQ(text, "deep");
}

}  // namespace
