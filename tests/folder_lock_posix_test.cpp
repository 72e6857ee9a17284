// One run at a time in a folder: while a real run waits at its first
// prompt, a second real run or undo in the same folder, by whatever path and
// as whatever user, is refused at once and changes nothing; a dry run goes
// ahead; a holder killed outright leaves nothing that blocks the next run.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process_posix.h"
#include "support/program_for_others.h"
#include "support/prompts.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;
using Words = std::vector<std::string>;

const std::string kBusy =
    "renumber: another run of renumber is working in this folder; nothing was renamed\n";
const std::string kAnswers = "1 0 1 2\n";
// Preloads the shim that has flock() on a folder refused.
const std::string kFlockRefused = "LD_PRELOAD=" RENUMBER_FLOCK_REFUSED_SHIM;
const std::string kAsanLinkOrder = "ASAN_OPTIONS=verify_asan_link_order=0";

bool can_run_as_nobody() { return geteuid() == 0 && access("/usr/bin/setpriv", X_OK) == 0; }

// A run of renumber: as this user or as nobody, each with a state folder of its own.
struct Runner {
  fs::path state;
  bool as_nobody = false;
  Words environment;

  std::unique_ptr<ChildProcess> start(const fs::path& folder, const Words& arguments,
                                      const std::string& input, bool hold_input = false) const {
    Words words = environment;
    words.push_back("XDG_STATE_HOME=" + state.string());
    if (!as_nobody)
      return std::make_unique<ChildProcess>(RENUMBER_EXECUTABLE, arguments, folder, input, words,
                                            hold_input);
    Words command = {"--reuid=nobody", "--regid=nogroup", "--clear-groups", program_for_others()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return std::make_unique<ChildProcess>("/usr/bin/setpriv", command, folder, input, words,
                                          hold_input);
  }

  // Runs to the end; one that is still running after a minute waits for
  // the holder, which never ends by itself, and is killed.
  ProcessResult run(const fs::path& folder, const Words& arguments,
                    const std::string& input = "") const {
    const std::unique_ptr<ChildProcess> child = start(folder, arguments, input);
    const bool ended = child->ends_within(std::chrono::seconds(60));
    if (!ended) child->send(SIGKILL);
    EXPECT_TRUE(ended) << "it waited for the run that holds the folder";
    return child->wait();
  }
};

// A real run that holds the folder: at its first prompt, its input a pipe
// kept open.
class Holder {
 public:
  Holder(const Runner& runner, const fs::path& folder)
      : run_(runner.start(folder, {}, "", true)) {
    for (int i = 0; i < 3000 && run_->out() != kMode1; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  bool waiting() const { return run_->out() == kMode1; }
  /// Ends it as its input ends: at its first prompt, with status 2.
  ProcessResult end() { return run_->wait(); }
  ProcessResult kill() {
    run_->send(SIGKILL);
    return run_->wait();
  }

 private:
  std::unique_ptr<ChildProcess> run_;
};

// A data folder of two files and other ways to reach it, in a folder of
// their own; with root, a bind mount too, taken down again at the end.
class Paths {
 public:
  Paths() : data_(top_.path() / "data") {
    fs::create_directories(top_.path() / "side");
    fs::create_directory(data_);
    for (const fs::path& folder : {top_.path(), data_, top_.path() / "side"})
      fs::permissions(folder, fs::perms(0755));
    write_file(data_ / "subtask1_01.txt", "data 1");
    write_file(data_ / "subtask1_02.txt", "data 2");
    fs::create_directory_symlink(data_, top_.path() / "link");
    paths_ = {{"the folder's own path", data_},
              {"a symbolic link", top_.path() / "link"},
              {"a path through '..'", top_.path() / "side" / ".." / "data"}};
    if (geteuid() != 0) {
      missing_ = "needs root, to bind-mount the folder";
      return;
    }
    const fs::path bound = top_.path() / "bound";
    fs::create_directory(bound);
    const ProcessResult mount =
        run_process("/usr/bin/mount", {"--bind", data_.string(), bound.string()}, "/", "");
    if (mount.status != 0) {
      missing_ = "mount --bind failed: " + mount.err;
      return;
    }
    bound_ = bound;
    paths_.emplace_back("a bind mount", bound);
  }
  ~Paths() {
    if (!bound_.empty()) run_process("/usr/bin/umount", {bound_.string()}, "/", "");
  }
  Paths(const Paths&) = delete;
  Paths& operator=(const Paths&) = delete;

  const fs::path& data() const { return data_; }
  const std::vector<std::pair<std::string, fs::path>>& all() const { return paths_; }
  Entries entries() const { return folder_entries(data_); }
  /// Why a bind mount is not among the paths, or "".
  const std::string& missing() const { return missing_; }

 private:
  TempFolder top_;
  fs::path data_;
  fs::path bound_;
  std::string missing_;
  std::vector<std::pair<std::string, fs::path>> paths_;
};

// A state folder that `runner` may write, for the user that runs it.
std::unique_ptr<TempFolder> state_for(bool as_nobody) {
  auto state = std::make_unique<TempFolder>();
  if (as_nobody) {
    EXPECT_EQ(chown(state->path().c_str(), 65534, 65534), 0);
  }
  return state;
}

const Entries kRenamed = {{".1.in", "data 1"}, {".2.in", "data 2"}};

// Each second run refused, the dry runs let through, all by each path.
void expect_refused_by_every_path(const Paths& paths, const Runner& second) {
  if (!paths.missing().empty()) std::cout << "SKIPPED the bind mount: " << paths.missing() << "\n";
  const Entries before = paths.entries();
  for (const auto& path : paths.all()) {
    SCOPED_TRACE(path.first);
    for (const Words& arguments : {Words{}, Words{"--undo"}}) {
      const ProcessResult r = second.run(path.second, arguments, kAnswers);
      EXPECT_EQ(r.status, 7) << (arguments.empty() ? "a run" : "--undo");
      EXPECT_EQ(r.out, "") << "it asked";
      EXPECT_EQ(r.err, kBusy);
    }
    const ProcessResult dry = second.run(path.second, {"-n"}, kAnswers);
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.err, "renumber: dry run: 2 renames planned, 0 would fail; nothing was renamed\n");
    const ProcessResult dry_undo = second.run(path.second, {"--undo", "-n"});
    EXPECT_EQ(dry_undo.status, 6);
    EXPECT_EQ(dry_undo.err, "renumber: nothing to undo in this folder\n");
  }
  EXPECT_EQ(paths.entries(), before);
}

class SecondRun : public ::testing::TestWithParam<bool> {};

// A second run as the same user, through flock() on the folder or, where
// that is refused, through the lock file in the state folder.
TEST_P(SecondRun, IsRefusedByEveryPathUntilTheHolderIsKilled) {
  const bool fallback = GetParam();
  Paths paths;
  const std::unique_ptr<TempFolder> state = state_for(false);
  Runner runner{state->path(), false, {}};
  if (fallback) runner.environment = {kFlockRefused, kAsanLinkOrder};
  const fs::path lock_folder = state->path() / "renumber";
  Holder holder(runner, paths.data());
  ASSERT_TRUE(holder.waiting());
  struct stat data {};
  ASSERT_EQ(stat(paths.data().c_str(), &data), 0);
  const fs::path lock_file =
      lock_folder / (std::to_string(data.st_dev) + "-" + std::to_string(data.st_ino) + ".lock");
  EXPECT_EQ(fs::exists(lock_file), fallback);

  expect_refused_by_every_path(paths, runner);

  const ProcessResult killed = holder.kill();
  EXPECT_EQ(killed.signal, SIGKILL);
  const ProcessResult next = runner.run(paths.all().back().second, {}, kAnswers);
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(paths.entries(), kRenamed);
  // The lock file left by the killed run was taken over, and removed at the end.
  EXPECT_FALSE(fs::exists(lock_file));
}

INSTANTIATE_TEST_SUITE_P(Locks, SecondRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "LockFile" : "FolderItself");
                         });

// A lock file removed while its run holds it is made anew by the next run;
// the first run, ending, leaves the new one to its holder.
TEST(LockFile, RemovedWhileHeldIsLeftToTheRunThatMadeItAnew) {
  Paths paths;
  const std::unique_ptr<TempFolder> state = state_for(false);
  const Runner runner{state->path(), false, {kFlockRefused, kAsanLinkOrder}};
  Holder first(runner, paths.data());
  ASSERT_TRUE(first.waiting());
  for (const auto& entry : fs::directory_iterator(state->path() / "renumber"))
    fs::remove(entry.path());
  Holder second(runner, paths.data());
  ASSERT_TRUE(second.waiting());
  EXPECT_EQ(first.end().status, 2);
  const ProcessResult third = runner.run(paths.data(), {}, kAnswers);
  EXPECT_EQ(third.status, 7) << third.err;
  EXPECT_EQ(third.err, kBusy);
  second.kill();
}

TEST(OtherUser, IsRefusedToo) {
  if (!can_run_as_nobody()) GTEST_SKIP() << "needs root and setpriv, to run as nobody";
  Paths paths;
  ASSERT_EQ(chown(paths.data().c_str(), 65534, 65534), 0);  // theirs to rename in
  const std::unique_ptr<TempFolder> own_state = state_for(false);
  const std::unique_ptr<TempFolder> other_state = state_for(true);
  Holder holder(Runner{own_state->path(), false, {}}, paths.data());
  ASSERT_TRUE(holder.waiting());
  expect_refused_by_every_path(paths, Runner{other_state->path(), true, {}});
  holder.kill();
}

// A folder that its user may write but not read cannot be opened for its
// flock(): the user's lock file stands in.
TEST(UnreadableFolder, IsHeldThroughTheLockFile) {
  if (!can_run_as_nobody()) GTEST_SKIP() << "needs root and setpriv, to run as nobody";
  Paths paths;
  fs::permissions(paths.data(), fs::perms(0333));
  const std::unique_ptr<TempFolder> state = state_for(true);
  const Runner nobody{state->path(), true, {}};
  Holder holder(nobody, paths.data());
  ASSERT_TRUE(holder.waiting());
  const ProcessResult r = nobody.run(paths.data(), {}, kAnswers);
  EXPECT_EQ(r.status, 7);
  EXPECT_EQ(r.err, kBusy);
  holder.kill();
  fs::permissions(paths.data(), fs::perms(0755));
}

// Where neither lock can be had, the run goes ahead and says so once.
TEST(NoLock, TheRunGoesAheadWithAWarning) {
  Paths paths;
  TempFolder scratch;
  const fs::path not_a_folder = scratch.path() / "file";
  write_file(not_a_folder, "");
  const Runner runner{not_a_folder, false, {kFlockRefused, kAsanLinkOrder}};
  const ProcessResult r = runner.run(paths.data(), {}, kAnswers);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string cannot_make = "cannot make '" + not_a_folder.string() + "/renumber': Not a directory";
  EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
            "renumber: warning: cannot keep other runs out of this folder: " + cannot_make + "\n");
  EXPECT_EQ(paths.entries(), kRenamed);
}

}  // namespace
