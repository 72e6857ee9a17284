// An undo after a run that was killed, or whose files were touched since,
// with the real executable: it takes back only what it can show the run
// made, leaves what others made where it is, and is done with a run whose
// renamed files are gone, so that the runs before it can be reached.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "support/child_process_posix.h"
#include "support/end_to_end.h"
#include "support/folder_records.h"
#include "support/run_as_user_posix.h"
#include "support/state_home.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOther = 1000;

// Runs `answers` in `folder`, killed right after the rename that made `target`.
ProcessResult run_killed_after(const fs::path& folder, const std::string& answers,
                               const std::string& target) {
  return ChildProcess(RENUMBER_EXECUTABLE, {}, folder, answers,
                      {"LD_PRELOAD=" RENUMBER_SIGNAL_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0",
                       "RENUMBER_SIGNAL_AT=>" + target + " " + std::to_string(SIGKILL) + " 1"})
      .wait();
}

void write(const fs::path& folder, const std::string& name, const std::string& text) {
  write_file(folder / name, text);
}

// Writes 01.txt to 03.txt in `folder` and renames them as a flat set; skips
// the test where its record holds no ids.
void rename_three_with_ids(const TempFolder& folder) {
  for (const char* name : {"01.txt", "02.txt", "03.txt"})
    folder.write(name, std::string("data of ") + name);
  ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, folder.path(), "0 0 3 0 0\n").status, 0);
  const std::vector<fs::path> records = records_of(folder.path());
  ASSERT_EQ(records.size(), 1u);
  if (read_file(records.front()).find("\nids ") == std::string::npos)
    GTEST_SKIP() << "the file system here gives no lasting ids: the undo goes by names";
}

// After a run killed two renames into a flat set of four (answered five),
// another actor makes a target of that set; the undo puts back the run's two
// and leaves the other one alone, saying so once, and is done with the run.
TEST(ForeignFiles, AnUndoAfterAKilledRunMovesNothingThatOthersMade) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> act;
    const char* left;  // the name left alone
  } cases[] = {
      {"a program writes a target whose source never was",
       [](const fs::path& f) { write(f, ".5.in", "made by another program"); }, ".5.in"},
      {"a user copies a source not yet renamed to its target",
       [](const fs::path& f) { fs::copy_file(f / "04.txt", f / ".4.in"); }, ".4.in"},
      {"another user's run, with a history of its own, renames to the next target",
       [](const fs::path& f) {
         // The folder is shared; the other user keeps records of their own.
         fs::permissions(f, fs::perms::all);
         for (const char* name : {"subtask1_01.txt", "subtask1_02.txt", "subtask1_03.txt"})
           write(f, name, std::string("data of ") + name);
         TempFolder home;
         fs::permissions(home.path(), fs::perms(0755));
         const fs::path state = home.path() / "other";
         fs::create_directory(state);
         ASSERT_EQ(chown(state.c_str(), kOther, kOther), 0);
         fs::permissions(state, fs::perms::owner_all);
         const auto as_other = [&](const std::vector<std::string>& arguments,
                                   const std::string& input) {
           return run_as_user(kOther, state, f, arguments, input);
         };
         EXPECT_EQ(as_other({}, "1 0 1 3\n").status, 1);
         EXPECT_EQ(as_other({"--undo"}, "").status, 0);
         EXPECT_EQ(as_other({}, "1 0 1 3\n").status, 1);
       },
       ".3.in"},
  };
  const bool as_others = geteuid() == 0 && access("/usr/bin/setpriv", X_OK) == 0;
  if (!as_others) std::cout << "SKIPPED another user's run: needs root and setpriv\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!as_others && std::string(c.what).rfind("another user", 0) == 0) continue;
    TempFolder folder;
    for (const char* name : {"01.txt", "02.txt", "03.txt", "04.txt"})
      folder.write(name, std::string("data of ") + name);
    const ProcessResult killed = run_killed_after(folder.path(), "0 0 5 0 0\n", ".2.in");
    ASSERT_EQ(killed.signal, SIGKILL) << killed.err;
    ASSERT_EQ(folder.entries().count(".2.in"), 1u);
    c.act(folder.path());
    Entries expected = folder.entries();
    expected.erase(".1.in");
    expected.erase(".2.in");
    expected["01.txt"] = "data of 01.txt";
    expected["02.txt"] = "data of 02.txt";

    const ProcessResult undo = run_process(RENUMBER_EXECUTABLE, {"--undo"}, folder.path(), "");
    EXPECT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(undo.out, "ren .2.in 02.txt\nren .1.in 01.txt\n");
    EXPECT_EQ(undo.err, std::string("renumber: left '") + c.left +
                            "' as it is: the run did not put it there\n");
    EXPECT_EQ(folder.entries(), expected);
    EXPECT_TRUE(records_of(folder.path()).empty());
  }
}

// A renamed file removed since can never be put back: the undo names it,
// puts back the rest and is done with that run, so that the next undo takes
// back the run before it. One whose old name is taken keeps the record, and
// the undo renames nothing until the way is clear.
TEST(ForeignFiles, AFileGoneForGoodDoesNotKeepTheRunsBeforeOutOfReach) {
  TempFolder folder;
  folder.write("subtask1_01.txt", "data of subtask1_01.txt");
  ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, folder.path(), "1 1 1 1\n").status, 0);
  for (const char* name : {"01.txt", "02.txt", "03.txt"})
    folder.write(name, std::string("data of ") + name);
  ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, folder.path(), "0 0 3 0 0\n").status, 0);
  fs::remove(folder.path() / ".3.in");
  folder.write("01.txt", "a new 01.txt");

  // The old name of .1.in is taken: nothing is renamed, the record stays.
  const ProcessResult first = run_process(RENUMBER_EXECUTABLE, {"--undo"}, folder.path(), "");
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.out, "");
  EXPECT_NE(first.err.find("taken by another file: '01.txt'\n"), std::string::npos) << first.err;
  EXPECT_EQ(records_of(folder.path()).size(), 2u);

  fs::remove(folder.path() / "01.txt");
  const ProcessResult second = run_process(RENUMBER_EXECUTABLE, {"--undo"}, folder.path(), "");
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.out, "ren .2.in 02.txt\nren .1.in 01.txt\n");
  expect_errors(second.err,
                {"renumber: cannot put back '03.txt': '.3.in' is not there",
                 "renumber: 1 of 3 renames failed",
                 "renumber: the run is taken back but for the files that are gone; the next "
                 "--undo takes back the run before it"});
  EXPECT_EQ(records_of(folder.path()).size(), 1u);

  const ProcessResult third = run_process(RENUMBER_EXECUTABLE, {"--undo"}, folder.path(), "");
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(third.out, "ren .1.out subtask1_01.txt\n");
  EXPECT_EQ(folder.entries(), (Entries{{"01.txt", "data of 01.txt"},
                                       {"02.txt", "data of 02.txt"},
                                       {"subtask1_01.txt", "data of subtask1_01.txt"}}));
}

// A renamed file that another was moved or written over, under its new
// name, is gone for good as a removed one is: where ids tell, the undo
// leaves the other file where it is and names the run's as not put back.
TEST(ForeignFiles, AFileReplacedUnderItsNewNameIsNamedAsGone) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> replace;
  } cases[] = {
      {"another file moved over it",
       [](const fs::path& f) {
         write(f, "elsewhere", "made by another program");
         fs::rename(f / "elsewhere", f / ".2.in");
       }},
      {"removed, and another written under its name while it was still open",
       [](const fs::path& f) {
         // Held open, the old file keeps its inode number from the new one.
         std::ifstream held(f / ".2.in");
         fs::remove(f / ".2.in");
         write(f, ".2.in", "made by another program");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(rename_three_with_ids(folder));
    if (IsSkipped()) return;
    c.replace(folder.path());

    const ProcessResult undo = run_process(RENUMBER_EXECUTABLE, {"--undo"}, folder.path(), "");
    EXPECT_EQ(undo.status, 1);
    EXPECT_EQ(undo.out, "ren .3.in 03.txt\nren .1.in 01.txt\n");
    expect_errors(undo.err,
                  {"renumber: left '.2.in' as it is: the run did not put it there",
                   "renumber: cannot put back '02.txt': '.2.in' holds another file",
                   "renumber: 1 of 3 renames failed",
                   "renumber: the run is taken back but for the files that are gone; the next "
                   "--undo takes back the run before it"});
    EXPECT_EQ(folder.entries(), (Entries{{".2.in", "made by another program"},
                                         {"01.txt", "data of 01.txt"},
                                         {"03.txt", "data of 03.txt"}}));
    EXPECT_TRUE(records_of(folder.path()).empty());
  }
}

// Another program moves a file over one of the run's new names while the
// undo is under way, after its look at the folder: the undo looks at each
// new name again just before its rename back, and leaves the other file
// where it is.
TEST(ForeignFiles, AFileReplacedWhileTheUndoRunsIsLeftWhereItIs) {
  TempFolder folder;
  ASSERT_NO_FATAL_FAILURE(rename_three_with_ids(folder));
  if (IsSkipped()) return;

  // Stopped right after its first rename back.
  ChildProcess undo(RENUMBER_EXECUTABLE, {"--undo"}, folder.path(), "",
                    {"LD_PRELOAD=" RENUMBER_SIGNAL_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0",
                     "RENUMBER_SIGNAL_AT=>03.txt " + std::to_string(SIGSTOP) + " 1"});
  const auto stopped = [&] {
    std::ifstream stat("/proc/" + std::to_string(undo.pid()) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    return end != std::string::npos && line.compare(end + 1, 3, " T ") == 0;
  };
  for (int i = 0; i < 500 && !stopped(); ++i) undo.ends_within(std::chrono::milliseconds(10));
  ASSERT_TRUE(stopped()) << undo.err();
  write(folder.path(), "elsewhere", "made by another program");
  fs::rename(folder.path() / "elsewhere", folder.path() / ".2.in");
  undo.send(SIGCONT);
  const ProcessResult ended = undo.wait();
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.out, "ren .3.in 03.txt\nren .1.in 01.txt\n");
  expect_errors(ended.err, {"renumber: cannot put back '02.txt': '.2.in' holds another file",
                            "renumber: 1 of 3 renames failed"});
  const Entries left = {{".2.in", "made by another program"},
                        {"01.txt", "data of 01.txt"},
                        {"03.txt", "data of 03.txt"}};
  EXPECT_EQ(folder.entries(), left);

  // The next undo finds it gone for good and is done with the run.
  const ProcessResult next = run_process(RENUMBER_EXECUTABLE, {"--undo"}, folder.path(), "");
  EXPECT_EQ(next.status, 1) << next.err;
  EXPECT_EQ(next.out, "");
  EXPECT_EQ(folder.entries(), left);
  EXPECT_TRUE(records_of(folder.path()).empty());
}

}  // namespace
