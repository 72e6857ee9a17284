// One run at a time in a folder: while a real run waits at its first
// prompt, a second real run or undo in the same folder, by whatever path and
// as whatever user, is refused at once and changes nothing; a dry run goes
// ahead; a holder killed outright leaves nothing that blocks the next run.
// Users who cannot read the folder meet on a lock file in the folder all
// users share, whatever others have put under its name there.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process_posix.h"
#include "support/program_for_others.h"
#include "support/prompts.h"
#include "support/shared_lock_file_posix.h"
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

constexpr uid_t kThisUser = 0;  // in a Runner: whoever runs the tests
constexpr uid_t kNobody = 65534;
constexpr uid_t kOther = 1000;

bool can_run_as_nobody() { return geteuid() == 0 && access("/usr/bin/setpriv", X_OK) == 0; }

// A run of renumber: as this user or as another (its uid), each with a state
// folder of its own.
struct Runner {
  fs::path state;
  uid_t user = kThisUser;
  Words environment;

  std::unique_ptr<ChildProcess> start(const fs::path& folder, const Words& arguments,
                                      const std::string& input, bool hold_input = false) const {
    Words words = environment;
    words.push_back("XDG_STATE_HOME=" + state.string());
    if (user == kThisUser)
      return std::make_unique<ChildProcess>(RENUMBER_EXECUTABLE, arguments, folder, input, words,
                                            hold_input);
    const std::string id = std::to_string(user);
    Words command = {"--reuid=" + id, "--regid=" + id, "--clear-groups", program_for_others()};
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
  /// What it has said on standard error so far.
  std::string err() const { return run_->err(); }
  /// Ends it as its input ends: at its first prompt, with status 2.
  ProcessResult end() { return run_->wait(); }
  ProcessResult kill() { return stop(SIGKILL); }
  ProcessResult stop(int signal_number) {
    run_->send(signal_number);
    return run_->wait();
  }

 private:
  std::unique_ptr<ChildProcess> run_;
};

// `<dev>-<ino>.lock`, as a lock file of the folder `data` is named.
std::string lock_file_name(const fs::path& data) {
  struct stat folder {};
  EXPECT_EQ(stat(data.c_str(), &folder), 0);
  return std::to_string(folder.st_dev) + "-" + std::to_string(folder.st_ino) + ".lock";
}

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
    shared_lock_file_ = ::shared_lock_file(data_);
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
  /// The data folder's lock file in the shared lock folder; empty where
  /// there is no such folder.
  const fs::path& shared_lock_file() const { return shared_lock_file_; }

 private:
  TempFolder top_;
  fs::path data_;
  fs::path shared_lock_file_;
  fs::path bound_;
  std::string missing_;
  std::vector<std::pair<std::string, fs::path>> paths_;
};

// A state folder that a run as `user` may write.
std::unique_ptr<TempFolder> state_for(uid_t user) {
  auto state = std::make_unique<TempFolder>();
  if (user != kThisUser) {
    EXPECT_EQ(chown(state->path().c_str(), user, static_cast<gid_t>(user)), 0);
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

// A second run as the same user, through flock() on the folder and the lock
// file in the shared folder or, where the folder's flock() is refused,
// through that lock file alone.
TEST_P(SecondRun, IsRefusedByEveryPathUntilTheHolderIsKilled) {
  const bool fallback = GetParam();
  Paths paths;
  const std::unique_ptr<TempFolder> state = state_for(kThisUser);
  Runner runner{state->path(), kThisUser, {}};
  if (fallback) runner.environment = {kFlockRefused, kAsanLinkOrder};
  Holder holder(runner, paths.data());
  ASSERT_TRUE(holder.waiting());
  // Without a shared folder, the state folder's lock file stands in for it.
  const fs::path own_lock_file = state->path() / "renumber" / lock_file_name(paths.data());
  const fs::path lock_file = !paths.shared_lock_file().empty() ? paths.shared_lock_file()
                             : fallback                        ? own_lock_file
                                                               : fs::path();
  if (!lock_file.empty()) {
    EXPECT_TRUE(fs::exists(lock_file));
  }
  if (lock_file != own_lock_file) {
    EXPECT_FALSE(fs::exists(own_lock_file));
  }

  expect_refused_by_every_path(paths, runner);

  const ProcessResult killed = holder.kill();
  EXPECT_EQ(killed.signal, SIGKILL);
  const ProcessResult next = runner.run(paths.all().back().second, {}, kAnswers);
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(paths.entries(), kRenamed);
  // The lock file left by the killed run was taken over, and removed at the end.
  if (!lock_file.empty()) {
    EXPECT_FALSE(fs::exists(lock_file));
  }
}

// --history only reads: a run that holds the folder does not keep it out,
// and it leaves no lock file of its own.
TEST(FolderLock, HistoryIsNotKeptOutByARunThatHoldsTheFolder) {
  Paths paths;
  const std::unique_ptr<TempFolder> state = state_for(kThisUser);
  const Runner runner{state->path(), kThisUser, {}};
  Holder holder(runner, paths.data());
  ASSERT_TRUE(holder.waiting());
  const ProcessResult history = runner.run(paths.data(), {"--history"});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_EQ(history.err, "renumber: no runs recorded in this folder\n");
  EXPECT_FALSE(fs::exists(state->path() / "renumber" / lock_file_name(paths.data())));
  EXPECT_EQ(holder.end().status, 2);
}

INSTANTIATE_TEST_SUITE_P(Locks, SecondRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "LockFile" : "FolderItself");
                         });

// Has the shared lock file of `paths` unusable to every run: a symbolic
// link, to a name that a run following it would make.
void plant_link(const Paths& paths, const TempFolder& scratch) {
  if (!paths.shared_lock_file().empty())
    fs::create_symlink(scratch.path() / "made", paths.shared_lock_file());
}

// The lock file that a run holds: the shared one, or the state folder's
// where the shared one cannot be had.
class RemovedWhileHeld : public ::testing::TestWithParam<bool> {};

// A lock file removed while its run holds it is made anew by the next run;
// the first run, ending, leaves the new one to its holder.
TEST_P(RemovedWhileHeld, IsLeftToTheRunThatMadeItAnew) {
  const bool own = GetParam();
  Paths paths;
  if (!own && paths.shared_lock_file().empty())
    GTEST_SKIP() << "none of /run/lock, /var/lock and /tmp is a folder for every user's lock files";
  TempFolder scratch;
  if (own) plant_link(paths, scratch);
  const std::unique_ptr<TempFolder> state = state_for(kThisUser);
  const Runner runner{state->path(), kThisUser, {kFlockRefused, kAsanLinkOrder}};
  Holder first(runner, paths.data());
  ASSERT_TRUE(first.waiting());
  if (own) {
    for (const auto& entry : fs::directory_iterator(state->path() / "renumber"))
      fs::remove(entry.path());
  } else {
    EXPECT_TRUE(fs::remove(paths.shared_lock_file()));
  }
  Holder second(runner, paths.data());
  ASSERT_TRUE(second.waiting());
  EXPECT_EQ(first.end().status, 2);
  const ProcessResult third = runner.run(paths.data(), {}, kAnswers);
  EXPECT_EQ(third.status, 7) << third.err;
  EXPECT_EQ(third.err, kBusy);
  second.kill();
}

INSTANTIATE_TEST_SUITE_P(LockFiles, RemovedWhileHeld, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "StateFolder" : "Shared");
                         });

// A run ended by a signal at its prompt leaves no lock file behind in the
// shared folder, where another user's run could take it over but never
// remove it.
TEST(LockFile, IsRemovedByARunEndedByASignal) {
  Paths paths;
  if (paths.shared_lock_file().empty())
    GTEST_SKIP() << "none of /run/lock, /var/lock and /tmp is a folder for every user's lock files";
  const std::unique_ptr<TempFolder> state = state_for(kThisUser);
  const Runner runner{state->path(), kThisUser, {}};
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    Holder holder(runner, paths.data());
    ASSERT_TRUE(holder.waiting());
    ASSERT_TRUE(fs::exists(paths.shared_lock_file()));
    EXPECT_EQ(holder.stop(signal_number).signal, signal_number);
    EXPECT_FALSE(fs::exists(paths.shared_lock_file()));
  }
}

TEST(OtherUser, IsRefusedToo) {
  if (!can_run_as_nobody()) GTEST_SKIP() << "needs root and setpriv, to run as nobody";
  Paths paths;
  ASSERT_EQ(chown(paths.data().c_str(), 65534, 65534), 0);  // theirs to rename in
  const std::unique_ptr<TempFolder> own_state = state_for(kThisUser);
  const std::unique_ptr<TempFolder> other_state = state_for(kNobody);
  Holder holder(Runner{own_state->path(), kThisUser, {}}, paths.data());
  ASSERT_TRUE(holder.waiting());
  expect_refused_by_every_path(paths, Runner{other_state->path(), kNobody, {}});
  holder.kill();
}

// A folder that its user may write but not read cannot be opened for its
// flock(): the shared lock file stands in.
TEST(UnreadableFolder, IsHeldThroughTheLockFile) {
  if (!can_run_as_nobody()) GTEST_SKIP() << "needs root and setpriv, to run as nobody";
  Paths paths;
  fs::permissions(paths.data(), fs::perms(0333));
  const std::unique_ptr<TempFolder> state = state_for(kNobody);
  const Runner nobody{state->path(), kNobody, {}};
  Holder holder(nobody, paths.data());
  ASSERT_TRUE(holder.waiting());
  const ProcessResult r = nobody.run(paths.data(), {}, kAnswers);
  EXPECT_EQ(r.status, 7);
  EXPECT_EQ(r.err, kBusy);
  holder.kill();
  fs::permissions(paths.data(), fs::perms(0755));
}

// Who holds a drop box (0733, writable and searchable by all, readable by
// its owner only) and who comes second.
struct DropBoxCase {
  const char* name;
  uid_t holder;
  uid_t second;
};

const DropBoxCase kDropBoxCases[] = {
    {"TwoUsersWhoCannotReadIt", kNobody, kOther},
    {"ItsOwnerThenOneWhoCannotReadIt", kThisUser, kNobody},
    {"OneWhoCannotReadItThenItsOwner", kNobody, kThisUser},
};

void PrintTo(const DropBoxCase& users, std::ostream* out) { *out << users.name; }

// A test run as other users in `paths`, made a drop box (0733) whose lock
// file is in the shared lock folder; skipped where either cannot be had.
template <typename Case>
class InADropBox : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!can_run_as_nobody()) GTEST_SKIP() << "needs root and setpriv, to run as other users";
    if (paths.shared_lock_file().empty())
      GTEST_SKIP() << "none of /run/lock, /var/lock and /tmp is a folder for every user's lock "
                      "files";
    fs::permissions(paths.data(), fs::perms(0733));
  }

  Paths paths;
};

class DropBox : public InADropBox<DropBoxCase> {};

// A second run is refused, whoever holds the folder and whoever comes
// second, though the holder's umask keeps its files from others; once the
// holder is killed, the second user's run takes over its lock file.
TEST_P(DropBox, ASecondRunIsRefusedWhoeverRunsIt) {
  const DropBoxCase& users = GetParam();
  const std::unique_ptr<TempFolder> holder_state = state_for(users.holder);
  const std::unique_ptr<TempFolder> second_state = state_for(users.second);
  const mode_t umask_before = umask(077);
  Holder holder(Runner{holder_state->path(), users.holder, {}}, paths.data());
  umask(umask_before);
  ASSERT_TRUE(holder.waiting());
  EXPECT_EQ(holder.err(), "");
  const Entries before = paths.entries();
  const Runner second{second_state->path(), users.second, {}};
  for (const Words& arguments : {Words{}, Words{"--undo"}}) {
    const ProcessResult r = second.run(paths.data(), arguments, kAnswers);
    EXPECT_EQ(r.status, 7) << (arguments.empty() ? "a run" : "--undo");
    EXPECT_EQ(r.out, "") << "it asked";
    EXPECT_EQ(r.err, kBusy);
  }
  EXPECT_EQ(paths.entries(), before);

  holder.kill();
  const ProcessResult next = second.run(paths.data(), {}, kAnswers);
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.err.find("warning: cannot keep"), std::string::npos) << next.err;
  EXPECT_EQ(paths.entries(), kRenamed);
}

INSTANTIATE_TEST_SUITE_P(Users, DropBox, ::testing::ValuesIn(kDropBoxCases),
                         [](const ::testing::TestParamInfo<DropBoxCase>& param) {
                           return std::string(param.param.name);
                         });

// What nobody put under the drop box's name in the shared lock folder, and
// what a run there then says before its first question: "" where the run
// holds the folder against every user, nobody included.
struct PlantedCase {
  const char* name;
  std::function<void(const fs::path& lock_file, const fs::path& scratch)> plant;
  std::string reason;  // after the lock file's name in quotes
};

const PlantedCase kPlantedCases[] = {
    {"AFileAllMayRead",
     [](const fs::path& file, const fs::path&) {
       write_file(file, "planted");
       fs::permissions(file, fs::perms(0644));
     },
     ""},
    {"AFileOnlyItsOwnerMayRead",
     [](const fs::path& file, const fs::path&) {
       write_file(file, "planted");
       fs::permissions(file, fs::perms(0600));
     },
     ": Permission denied"},
    {"ASymbolicLink",
     [](const fs::path& file, const fs::path& scratch) {
       fs::create_symlink(scratch / "made", file);
     },
     ": Too many levels of symbolic links"},
    {"AFIFOOnlyItsOwnerMayWrite",  // opened for reading, it would wait for a writer
     [](const fs::path& file, const fs::path&) {
       ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
       fs::permissions(file, fs::perms(0644));
     },
     " is not a regular file"},
    {"AFolder", [](const fs::path& file, const fs::path&) { fs::create_directory(file); },
     ": Is a directory"},
};

// The planted entry as it stands: its type, mode and what it holds or
// points at.
std::string as_it_stands(const fs::path& entry) {
  const fs::file_status status = fs::symlink_status(entry);
  std::string shown = std::to_string(static_cast<int>(status.type())) + " " +
                      std::to_string(static_cast<int>(status.permissions()));
  if (status.type() == fs::file_type::symlink) return shown + " -> " + fs::read_symlink(entry).string();
  if (status.type() == fs::file_type::regular) return shown + " " + read_file(entry);
  return shown;
}

void PrintTo(const PlantedCase& planted, std::ostream* out) { *out << planted.name; }

class PlantedLockFile : public InADropBox<PlantedCase> {};

// A run that cannot lock the folder itself uses what stands there as it
// stands, never following, truncating or replacing it; where it cannot lock
// it, it says so before its first question and keeps out its own user's runs.
TEST_P(PlantedLockFile, IsUsedAsItStandsOrTheRunSaysWhyNot) {
  const PlantedCase& planted = GetParam();
  TempFolder scratch;  // where a link that was followed would make a file
  ASSERT_EQ(chown(scratch.path().c_str(), kOther, kOther), 0);
  const fs::path& lock_file = paths.shared_lock_file();
  planted.plant(lock_file, scratch.path());
  ASSERT_EQ(lchown(lock_file.c_str(), kNobody, kNobody), 0);
  const std::string planted_entry = as_it_stands(lock_file);

  const std::unique_ptr<TempFolder> state = state_for(kOther);
  const Runner runner{state->path(), kOther, {}};
  Holder holder(runner, paths.data());
  ASSERT_TRUE(holder.waiting()) << holder.err();
  EXPECT_EQ(holder.err(),
            planted.reason.empty()
                ? ""
                : "renumber: warning: cannot keep other users' runs out of this folder: " +
                      std::string(planted.reason[0] == ' ' ? "" : "cannot open ") + "'" +
                      lock_file.string() + "'" + planted.reason + "\n");
  // Kept out: the planter where the run holds its file; else the same user,
  // by the lock file in the state folder.
  const std::unique_ptr<TempFolder> planter_state = state_for(kNobody);
  const Runner second_runner =
      planted.reason.empty() ? Runner{planter_state->path(), kNobody, {}} : runner;
  const ProcessResult second = second_runner.run(paths.data(), {}, kAnswers);
  EXPECT_EQ(second.status, 7) << second.err;
  EXPECT_EQ(second.err, kBusy);
  EXPECT_EQ(holder.end().status, 2);

  EXPECT_EQ(as_it_stands(lock_file), planted_entry);
  EXPECT_FALSE(fs::exists(scratch.path() / "made"));
  EXPECT_EQ(paths.entries(), (Entries{{"subtask1_01.txt", "data 1"}, {"subtask1_02.txt", "data 2"}}));
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedLockFile, ::testing::ValuesIn(kPlantedCases),
                         [](const ::testing::TestParamInfo<PlantedCase>& param) {
                           return std::string(param.param.name);
                         });

// A run that locks the folder itself but cannot have the shared lock file
// warns where some users may write the folder and not read it, and only
// there: those users meet other runs on the shared file alone.
TEST(SharedLockFileUnusable, WarnsWhereSomeWritersCannotLockTheFolder) {
  const std::vector<std::pair<fs::perms, bool>> modes = {
      {fs::perms(0755), false}, {fs::perms(0700), false}, {fs::perms(0733), true},
      {fs::perms(0773), true}};
  for (const auto& [mode, warns] : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    Paths paths;
    if (paths.shared_lock_file().empty())
      GTEST_SKIP() << "none of /run/lock, /var/lock and /tmp is a folder for every user's lock files";
    TempFolder scratch;
    plant_link(paths, scratch);
    fs::permissions(paths.data(), mode);
    const std::unique_ptr<TempFolder> state = state_for(kThisUser);
    Holder holder(Runner{state->path(), kThisUser, {}}, paths.data());
    ASSERT_TRUE(holder.waiting());
    EXPECT_EQ(holder.err(), warns ? "renumber: warning: cannot keep other users' runs out of this "
                                    "folder: cannot open '" +
                                        paths.shared_lock_file().string() +
                                        "': Too many levels of symbolic links\n"
                                  : "");
    EXPECT_EQ(holder.end().status, 2);
  }
}

// Where neither lock can be had, the run goes ahead and says so once.
TEST(NoLock, TheRunGoesAheadWithAWarning) {
  Paths paths;
  TempFolder scratch;
  plant_link(paths, scratch);
  const fs::path not_a_folder = scratch.path() / "file";
  write_file(not_a_folder, "");
  const Runner runner{not_a_folder, kThisUser, {kFlockRefused, kAsanLinkOrder}};
  const ProcessResult r = runner.run(paths.data(), {}, kAnswers);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string cannot_make = "cannot make '" + not_a_folder.string() + "/renumber': Not a directory";
  EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
            "renumber: warning: cannot keep other runs out of this folder: " + cannot_make + "\n");
  EXPECT_EQ(paths.entries(), kRenamed);
}

}  // namespace
