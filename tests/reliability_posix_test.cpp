// However a run ends and whatever the folder holds, every data file's
// contents stay in the folder exactly once, under the source or the target
// name, and nothing is replaced.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process_posix.h"
#include "support/data_names.h"
#include "support/program_for_others.h"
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

// Runs renumber with `arguments` in `folder` as the user `uid` (root when
// 0), on the system's rename or, with `fallback`, on the link and unlink.
ProcessResult run_as(uid_t uid, const fs::path& folder, const std::string& input, bool fallback,
                     const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> environment = fallback ? kFallback : std::vector<std::string>{};
  if (uid == 0) return ChildProcess(RENUMBER_EXECUTABLE, arguments, folder, input, environment).wait();
  // The other user keeps its run records in a state folder of its own.
  TempFolder state;
  EXPECT_EQ(chown(state.path().c_str(), uid, static_cast<gid_t>(uid)), 0);
  environment.push_back("XDG_STATE_HOME=" + state.path().string());
  if (fallback) {
    // The build folder may be closed to other users (a clone in a 0700
    // folder): the shim is preloaded from a copy that the user can read.
    const fs::path shim = state.path() / "renameat2_unsupported.so";
    fs::copy_file(RENUMBER_UNSUPPORTED_SHIM, shim);
    environment[0] = "LD_PRELOAD=" + shim.string();
  }
  const std::string id = std::to_string(uid);
  std::vector<std::string> command = {"--reuid=" + id, "--regid=" + id, "--clear-groups",
                                      program_for_others()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return ChildProcess("/usr/bin/setpriv", command, folder, input, environment).wait();
}

// A dry run foretells the real run: the same messages, and the same exit
// status; the real run's closing "renumber: N of M renames failed" is the dry
// run's "renumber: dry run: M renames planned, N would fail; ...".
void expect_foretold(const ProcessResult& dry, const ProcessResult& real) {
  std::string foretold = real.err;
  const std::string lead = "renumber: ";
  const std::string failed = " renames failed\n";
  const std::size_t end = foretold.rfind(failed);
  const std::size_t start = foretold.rfind(lead, end);
  ASSERT_NE(end, std::string::npos) << real.err;
  std::istringstream counts(foretold.substr(start + lead.size(), end - start - lead.size()));
  std::string failures, of, planned;
  counts >> failures >> of >> planned;
  foretold.replace(start, end + failed.size() - start,
                   lead + "dry run: " + planned + " renames planned, " + failures +
                       " would fail; nothing was renamed\n");
  EXPECT_EQ(dry.err, foretold);
  EXPECT_EQ(dry.status, real.status);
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

// Standard output a FIFO whose reader has stopped reading: the echo blocks
// once the pipe is full, and an interruption cuts it short instead of being
// held until the reader reads again.
TEST(InterruptedWhileEchoing, EndsPromptlyAsAnInterruptedRun) {
  constexpr int kFiles = 5000;
  TempFolder folder;
  for (int i = 1; i <= kFiles; ++i) folder.write(source(i), "data " + std::to_string(i));
  const Entries before = folder.entries();
  TempFolder pipes;
  const fs::path fifo = pipes.path() / "out";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // held open, never read
  ASSERT_GE(reader, 0);
  const int capacity = fcntl(reader, F_GETPIPE_SZ);

  ChildProcess run("/bin/sh", {"-c", "exec \"$0\" > \"$1\"", RENUMBER_EXECUTABLE, fifo.string()},
                   folder.path(), "1 0 1 " + std::to_string(kFiles) + "\n");
  // Full: no room left for another line.
  int queued = 0;
  for (int i = 0; i < 1000 && queued + 100 < capacity; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ioctl(reader, FIONREAD, &queued);
  }
  ASSERT_GE(queued + 100, capacity) << "the echo never filled the pipe";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // and blocks there
  run.send(SIGTERM);
  const bool ended = run.ends_within(std::chrono::seconds(3));
  if (!ended) run.send(SIGKILL);
  const ProcessResult result = run.wait();
  std::string shown;
  char buffer[4096];
  for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;)
    shown.append(buffer, static_cast<std::size_t>(got));
  close(reader);
  ASSERT_TRUE(ended) << "still running 3 s after SIGTERM";
  const Entries after = folder.entries();
  expect_nothing_lost(folder.path(), before, after, kFiles);
  EXPECT_EQ(result.signal, SIGTERM);
  const std::string lead = "renumber: interrupted after ";
  const std::size_t at = result.err.find(lead);
  ASSERT_NE(at, std::string::npos) << result.err;
  expect_interrupted_report(result, SIGTERM, kFiles, after);
  // The line cut short was not shown, and its rename was not made.
  std::size_t lines = 0;
  for (std::size_t from = 0; (from = shown.find("\nren ", from)) != std::string::npos; ++from)
    ++lines;
  if (shown.find(" : ren ") != std::string::npos) ++lines;  // the first follows the prompts
  EXPECT_EQ(static_cast<int>(lines), std::stoi(result.err.substr(at + lead.size())));
}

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
  // In a mount namespace of its own, the folder is mounted read-only over
  // itself; the dry run and the real run each see it so.
  auto run_read_only = [&](const std::string& arguments) {
    return run_process(
        "/usr/bin/unshare",
        {"-m", "sh", "-c",
         "mount --bind \"$PWD\" \"$PWD\" && mount -o remount,bind,ro \"$PWD\" && cd \"$PWD\" && "
         "exec \"$0\" " + arguments,
         RENUMBER_EXECUTABLE},
        folder.path(), "1 0 1 4");
  };
  const ProcessResult dry = run_read_only("-n");
  const ProcessResult r = run_read_only("");
  EXPECT_EQ(r.status, 1);
  // Refused before the names are looked at; the missing file 4 is passed
  // over, as the listing tells.
  EXPECT_EQ(r.err,
            "renumber: warning: subtask 1 was answered as 4 files, but subtask1_04.txt is not "
            "there\n"
            "renumber: cannot rename 'subtask1_01.txt' to '.1.in': Read-only file system\n"
            "renumber: cannot rename 'subtask1_02.txt' to '.2.in': Read-only file system\n"
            "renumber: cannot rename 'subtask1_03.txt' to '.3.in': Read-only file system\n"
            "renumber: subtask1_04.txt is not there: 1 rename not made\n"
            "renumber: 4 of 4 renames failed\n");
  expect_foretold(dry, r);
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

// Where the folder forbids removing a file's old name, each way of renaming
// refuses as the system's own rename does, and no file is left under both
// names without a message that says so.
TEST(ForbiddenRemoval, IsReportedAsTheSystemsRenameReportsIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to hand files to other users";
  if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs setpriv (util-linux)";
  constexpr uid_t kUser = 65534;
  constexpr uid_t kOther = 1000;
  for (const bool fallback : {false, true}) {
    SCOPED_TRACE(fallback ? "link and unlink" : "system's rename");
    TempFolder top;
    fs::permissions(top.path(), fs::perms(0755));
    const fs::path shared = top.path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    // Another user's file, open to all; one whose new name is taken; the user's own.
    for (int i = 1; i <= 3; ++i) write_file(shared / source(i), "data " + std::to_string(i));
    write_file(shared / target(2), "taken");
    for (int i = 1; i <= 2; ++i) {
      ASSERT_EQ(chown((shared / source(i)).c_str(), kOther, kOther), 0);
      fs::permissions(shared / source(i), fs::perms(0666));
    }
    ASSERT_EQ(chown((shared / source(3)).c_str(), kUser, kUser), 0);

    const Entries before = folder_entries(shared);
    const ProcessResult dry = run_as(kUser, shared, "1 0 1 3", fallback, {"-n"});
    EXPECT_EQ(folder_entries(shared), before);
    const ProcessResult r = run_as(kUser, shared, "1 0 1 3", fallback);
    expect_foretold(dry, r);
    EXPECT_EQ(r.err,
              "renumber: cannot rename 'subtask1_01.txt' to '.1.in': Operation not permitted\n"
              "renumber: cannot rename 'subtask1_02.txt' to '.2.in': File exists\n"
              "renumber: 2 of 3 renames failed\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(folder_entries(shared), (Entries{{source(1), "data 1"},
                                               {source(2), "data 2"},
                                               {target(2), "taken"},
                                               {target(3), "data 3"}}));
  }
}

// Two data files, and the second one's new name taken.
void write_second_taken(TempFolder& folder) {
  folder.write(source(1), "data 1");
  folder.write(source(2), "data 2");
  folder.write(target(2), "taken");
}

// A folder that the user may not write: each rename is refused, and a dry
// run foretells each refusal with its reason, a missing or taken name first.
TEST(UnwritableFolder, EachRenameFailsAsTheDryRunForetold) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run as another user";
  if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs setpriv (util-linux)";
  for (const bool fallback : {false, true}) {
    SCOPED_TRACE(fallback ? "link and unlink" : "system's rename");
    TempFolder folder;
    write_second_taken(folder);
    fs::permissions(folder.path(), fs::perms(0555));
    const Entries before = folder.entries();
    const ProcessResult dry = run_as(65534, folder.path(), "1 0 1 3", fallback, {"-n"});
    const ProcessResult r = run_as(65534, folder.path(), "1 0 1 3", fallback);
    EXPECT_EQ(r.err,
              "renumber: warning: subtask 1 was answered as 3 files, but subtask1_03.txt is not "
              "there\n"
              "renumber: cannot rename 'subtask1_01.txt' to '.1.in': Permission denied\n"
              "renumber: cannot rename 'subtask1_02.txt' to '.2.in': File exists\n"
              "renumber: subtask1_03.txt is not there: 1 rename not made\n"
              "renumber: 3 of 3 renames failed\n");
    EXPECT_EQ(r.status, 1);
    expect_foretold(dry, r);
    EXPECT_EQ(folder.entries(), before);
    fs::permissions(folder.path(), fs::perms(0755));
  }
}

// In an append-only folder a link can be made but never removed again: the
// system's rename refuses, and the link fallback says where the file stands.
TEST(ForbiddenRemoval, AppendOnlyFolderSaysWhereEachFileStands) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to make a folder append-only";
  for (const bool fallback : {false, true}) {
    SCOPED_TRACE(fallback ? "link and unlink" : "system's rename");
    TempFolder folder;
    write_second_taken(folder);
    const std::string path = folder.path().string();
    if (run_process("/usr/bin/chattr", {"+a", path}, "/", "").status != 0)
      GTEST_SKIP() << "the temporary folder's file system takes no append-only flag (chattr +a)";
    const ProcessResult r = run_as(0, folder.path(), "1 0 1 2", fallback);
    const Entries after = folder.entries();
    run_process("/usr/bin/chattr", {"-a", path}, "/", "");
    const std::string first =
        fallback ? "Operation not permitted; the file is now under both names, "
                   "'subtask1_01.txt' and '.1.in'"
                 : "Operation not permitted";
    EXPECT_EQ(r.err, "renumber: cannot rename 'subtask1_01.txt' to '.1.in': " + first +
                         "\n"
                         "renumber: cannot rename 'subtask1_02.txt' to '.2.in': File exists\n"
                         "renumber: 2 of 2 renames failed\n");
    EXPECT_EQ(r.status, 1);
    Entries expected{{source(1), "data 1"}, {source(2), "data 2"}, {target(2), "taken"}};
    if (fallback) expected[target(1)] = "data 1";
    EXPECT_EQ(after, expected);
  }
}

}  // namespace
