// A finishing rerun ended early, however it ends, and a run whose record
// cannot be written over an older one: with the real executable, signals
// at its prompts, and a state folder that cannot be written to.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process_posix.h"
#include "support/end_to_end.h"
#include "support/folder_records.h"
#include "support/killed_at_write_posix.h"
#include "support/state_home.h"

namespace {

namespace fs = std::filesystem;

// How a rerun stops at its subtask mode prompt, after the flat set: the
// input ends there, or a signal comes while the prompt waits.
struct Stop {
  const char* what;
  int signal_number;  // 0: the input ends
};

class EndedEarly : public EndToEnd {
 protected:
  // Runs `answers` and stops it as `stop` says, at the second mode prompt.
  ProcessResult run_stopped(const std::string& answers, const Stop& stop) {
    if (stop.signal_number == 0) return run(answers);
    ChildProcess child(RENUMBER_EXECUTABLE, {}, folder.path(), answers, {}, true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (prompts(child.out()) < 2 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(prompts(child.out()), 2u) << child.out();
    child.send(stop.signal_number);
    return child.wait();
  }
  static std::size_t prompts(const std::string& out) {
    std::size_t count = 0;
    for (std::size_t at = out.find(kMode); at != std::string::npos; at = out.find(kMode, at + 1))
      ++count;
    return count;
  }
  // Undoes until nothing is left; each undo must succeed.
  void undo_all() {
    for (int i = 0; i < 5; ++i) {
      const ProcessResult u = run("", {"--undo"});
      if (u.status == 6) return;
      EXPECT_EQ(u.status, 0) << u.err;
    }
    ADD_FAILURE() << "more undos than runs";
  }
};

const Stop kStops[] = {
    {"the input ends", 0},
    {"Ctrl-C at the subtask prompt", SIGINT},
    {"killed at the subtask prompt", SIGKILL},
};

// The run was killed in its subtask pass, after subtask1_01.txt; the rerun
// with the same answers stops after the flat set, which was all done.
TEST_F(EndedEarly, ARerunStoppedAfterTheFlatSetLeavesTheInterruptedRunToUndo) {
  for (const Stop& stop : kStops) {
    SCOPED_TRACE(stop.what);
    make({"01.txt", "02.txt", "03.txt", "subtask1_01.txt", "subtask1_02.txt"});
    const Entries before = folder.entries();
    ASSERT_EQ(run("0 0 3 0 1 2").status, 0);
    const fs::path latest = records_of(folder.path()).back();
    const std::string text = read_file(latest);
    write_file(latest, text.substr(0, text.find("end ")));
    fs::rename(folder.path() / ".5.in", folder.path() / "subtask1_02.txt");

    run_stopped("0 0 3\n", stop);
    EXPECT_EQ(folder.entries().count("subtask1_02.txt"), 1u);
    undo_all();
    EXPECT_EQ(folder.entries(), before);
  }
}

// The run's rename of 03.txt failed, the file being missing, and its input
// ended; 03.txt is put back, and the rerun renames it and stops at its next
// prompt. Undo after undo takes back both runs.
TEST_F(EndedEarly, ARerunThatRenamedAFailedOneIsTakenBackAndThenTheRunBeforeIt) {
  for (const Stop& stop : kStops) {
    SCOPED_TRACE(stop.what);
    fs::remove(folder.path() / "03.txt");
    make({"01.txt", "02.txt", "04.txt", "05.txt", "subtask1_01.txt"});
    ASSERT_EQ(run("0 0 5").status, 3);
    make({"03.txt"});
    Entries before;
    for (const char* name : {"01.txt", "02.txt", "03.txt", "04.txt", "05.txt", "subtask1_01.txt"})
      before[name] = std::string("data of ") + name;

    run_stopped("0 0 5\n", stop);
    EXPECT_EQ(folder.entries().count(".3.in"), 1u);
    const ProcessResult u = run("", {"--undo"});
    EXPECT_EQ(u.status, 0) << u.err;
    EXPECT_EQ(u.out, "ren .3.in 03.txt\n");
    undo_all();
    EXPECT_EQ(folder.entries(), before);
  }
}

// A run killed as it writes the first lines of its record leaves no record,
// not an empty one that would hide the run before it from --undo.
TEST_F(EndedEarly, ARunKilledAsItBeginsItsRecordLeavesTheRunBeforeToUndo) {
  make({"01.txt", "02.txt"});
  Entries before = folder.entries();
  ASSERT_EQ(run("0 0 2 0 0").status, 0);
  make({"subtask1_01.txt"});
  before["subtask1_01.txt"] = "data of subtask1_01.txt";

  const ProcessResult killed = run_killed_at_write(folder.path(), "1 0 1 1\n");
  EXPECT_EQ(killed.signal, SIGKILL) << killed.err;
  EXPECT_EQ(records_of(folder.path()).size(), 1u);
  const ProcessResult u = run("", {"--undo"});
  EXPECT_EQ(u.status, 0) << u.err;
  EXPECT_EQ(u.out, "ren .2.in 02.txt\nren .1.in 01.txt\n");
  EXPECT_EQ(folder.entries(), before);
}

// Sets or clears the immutable flag, which keeps even root from making or
// removing an entry in `entry`, a folder, or from writing to it, a file;
// false where the file system has no such flag.
bool set_immutable(const fs::path& entry, bool on) {
  const int fd = open(entry.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return done;
}

// A state folder that cannot be written to: a later run renames nothing, as
// an undo would apply the older record to its files.
TEST_F(EndedEarly, ARunThatCannotBeginItsRecordOverAnOlderOneRenamesNothing) {
  TempFolder home;
  const OtherStateHome pointed(home.path());
  make({"01.txt", "02.txt"});
  const Entries before = folder.entries();
  ASSERT_EQ(run("0 0 2 0 0").status, 0);
  const fs::path state = home.path() / "renumber";
  ASSERT_EQ(records_of(folder.path()).size(), 1u);
  const fs::path older = records_of(folder.path()).back();
  make({"subtask1_01.txt", "subtask1_02.txt"});
  const Entries renamed = folder.entries();
  if (geteuid() == 0) {
    if (!set_immutable(state, true))
      GTEST_SKIP() << "the file system of " << state << " has no immutable flag";
  } else {
    fs::permissions(state, fs::perms(0500));
  }

  const ProcessResult r = run("1 0 1 2");
  const bool restored = geteuid() == 0 ? set_immutable(state, false) : true;
  if (geteuid() != 0) fs::permissions(state, fs::perms(0700));
  ASSERT_TRUE(restored);
  EXPECT_EQ(r.status, 8);
  const std::vector<std::string> err = lines_of(r.err);
  ASSERT_EQ(err.size(), 1u) << r.err;
  const std::string tail = "; nothing was renamed, since --undo would take the older record '" +
                           older.string() +
                           "' for this run's: make the state folder writable, or take the older "
                           "runs back with --undo, or remove '" +
                           older.string() + "'";
  EXPECT_EQ(err[0].rfind("renumber: cannot keep the record of this run in '", 0), 0u) << err[0];
  EXPECT_EQ(err[0].find(tail), err[0].size() - tail.size()) << err[0];
  EXPECT_EQ(r.out, kMode1 + kMode + kSubs + count_prompt(1));
  EXPECT_EQ(folder.entries(), renamed);

  // The older record is still the latest, and its run the one to undo.
  const ProcessResult u = run("", {"--undo"});
  EXPECT_EQ(u.status, 0) << u.err;
  Entries expected = before;
  for (const char* name : {"subtask1_01.txt", "subtask1_02.txt"})
    expected[name] = std::string("data of ") + name;
  EXPECT_EQ(folder.entries(), expected);
}

// An undo that put every file back but could not remove its record (the
// state folder is read-only): the next --undo removes that record, says so,
// and takes back no other run; the one after takes back the run before.
// Where the record cannot even be marked as being taken back, the undo
// renames nothing.
TEST_F(EndedEarly, AnUndoThatCouldNotRemoveItsRecordIsFinishedByTheNextAlone) {
  TempFolder home;
  const OtherStateHome pointed(home.path());
  make({"01.txt", "02.txt"});
  const Entries before = folder.entries();
  ASSERT_EQ(run("0 0 2 0 0").status, 0);
  make({"subtask1_01.txt", "subtask1_02.txt"});
  const Entries first = folder.entries();
  ASSERT_EQ(run("1 1 1 2").status, 0);
  const Entries second = folder.entries();
  const fs::path state = home.path() / "renumber";
  const fs::path latest = records_of(folder.path()).back();
  // Root may write anywhere: the immutable flag stops it.
  const auto read_only = [&](const fs::path& entry, bool on) {
    if (geteuid() == 0) return set_immutable(entry, on);
    fs::permissions(entry, on ? fs::perms(0500) : fs::perms(0700));
    return true;
  };

  if (geteuid() == 0) {
    if (!set_immutable(latest, true))
      GTEST_SKIP() << "the file system of " << state << " has no immutable flag";
    const ProcessResult unmarked = run("", {"--undo"});
    ASSERT_TRUE(set_immutable(latest, false));
    EXPECT_EQ(unmarked.status, 6);
    EXPECT_EQ(unmarked.out, "");
    expect_errors(unmarked.err, {"renumber: cannot write to the record '" + latest.string() +
                                 "': " + std::strerror(EPERM) + "; nothing was taken back"});
    EXPECT_EQ(folder.entries(), second);
  }

  ASSERT_TRUE(read_only(state, true)) << "the file system of " << state << " has no immutable flag";
  const ProcessResult u = run("", {"--undo"});
  ASSERT_TRUE(read_only(state, false));
  EXPECT_NE(u.status, 0);
  EXPECT_EQ(u.out, "ren .2.out subtask1_02.txt\nren .1.out subtask1_01.txt\n");
  EXPECT_EQ(folder.entries(), first);
  ASSERT_EQ(records_of(folder.path()).back(), latest);

  const ProcessResult again = run("", {"--undo"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "");
  expect_errors(again.err, {"renumber: the run of the record '" + latest.string() +
                            "' was taken back already; the record is removed"});
  EXPECT_EQ(folder.entries(), first);
  EXPECT_EQ(records_of(folder.path()).size(), 1u);

  const ProcessResult last = run("", {"--undo"});
  EXPECT_EQ(last.status, 0) << last.err;
  Entries expected = before;
  for (const char* name : {"subtask1_01.txt", "subtask1_02.txt"})
    expected[name] = std::string("data of ") + name;
  EXPECT_EQ(folder.entries(), expected);
}

}  // namespace
