// The state folder and its records are used only where they are the user's
// own: whoever else may write there could have an undo follow a record of
// theirs. Where the state folder is not, an undo refuses, and a run renames
// nothing while a record of the folder stands there, else goes ahead
// without one, saying why; a record planted as the latest, a FIFO
// or a link, holds up nothing, is refused and has a run's record kept above it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/child_process_posix.h"
#include "support/end_to_end.h"
#include "support/state_home.h"

namespace {

namespace fs = std::filesystem;

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A folder whose run left its record in a state folder of the test's own.
class OwnStateFolder : public EndToEnd {
 protected:
  void SetUp() override {
    make({"subtask1_01.txt", "subtask1_02.txt"});
    ASSERT_EQ(run("1 0 1 2").status, 0);
    renamed = folder.entries();
    for (const auto& entry : fs::directory_iterator(state)) record = entry.path();
  }

  // Runs renumber; one still running after a minute hangs, and is killed.
  ProcessResult run_within(const std::vector<std::string>& arguments, const std::string& input) {
    ChildProcess child(RENUMBER_EXECUTABLE, arguments, folder.path(), input);
    if (!child.ends_within(std::chrono::minutes(1))) {
      child.send(SIGKILL);
      ADD_FAILURE() << "renumber hung";
    }
    return child.wait();
  }

  // The undo refuses with `problem` and renames nothing.
  void expect_undo_refused(const std::string& problem) {
    const ProcessResult u = run_within({"--undo"}, "");
    EXPECT_EQ(u.status, 6);
    const std::vector<std::string> err = lines_of(u.err);
    ASSERT_EQ(err.size(), 1u) << u.err;
    EXPECT_EQ(err[0].rfind("renumber: ", 0), 0u) << err[0];
    EXPECT_TRUE(ends_with(err[0], problem)) << err[0];
    EXPECT_EQ(folder.entries(), renamed);
  }

  // A real run renames all the same, and says `problem` once where it is
  // not empty.
  void expect_run_goes_ahead(const std::string& problem) {
    make({"01.txt", "02.txt"});
    const ProcessResult r = run_within({}, "0 1 2 0 0");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> err = lines_of(r.err);
    if (problem.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      ASSERT_EQ(err.size(), 1u) << r.err;
      EXPECT_EQ(err[0].rfind("renumber: ", 0), 0u) << err[0];
      EXPECT_TRUE(ends_with(err[0], problem)) << err[0];
    }
    EXPECT_EQ(folder.entries().count(".2.out"), 1u);
  }

  // While the run's record stands there, a real run renames nothing: once
  // the state folder is the user's own again, an undo would take that record
  // for this run's renames. With none of the folder's there, it goes ahead.
  void expect_run_held_up_by_the_record(const std::string& problem) {
    make({"01.txt", "02.txt"});
    const Entries held = folder.entries();
    const ProcessResult r = run_within({}, "0 1 2 0 0");
    EXPECT_EQ(r.status, 8) << r.err;
    const std::vector<std::string> err = lines_of(r.err);
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_EQ(err[0], "renumber: cannot keep the record of this run: " + problem +
                          "; nothing was renamed, since --undo would take an older record of "
                          "this folder for this run's");
    EXPECT_EQ(folder.entries(), held);
    fs::remove(record);
    expect_run_goes_ahead(problem);
  }

  TempFolder home;
  const OtherStateHome pointed{home.path()};
  const fs::path state = home.path() / "renumber";
  fs::path record;  // the run's
  Entries renamed;  // the folder after the run
};

TEST_F(OwnStateFolder, IsRefusedWhereOthersMayWriteToIt) {
  const fs::path shared = home.path() / "shared";
  const struct {
    const char* what;
    std::function<void()> change;
    std::string problem;  // empty: accepted
  } cases[] = {
      {"writable by others", [&] { fs::permissions(state, fs::perms(0777)); },
       "'" + state.string() + "' is writable by others"},
      {"writable by its group", [&] { fs::permissions(state, fs::perms(0770)); },
       "'" + state.string() + "' is writable by others"},
      {"a symbolic link into a folder that others may write to",
       [&] {
         fs::create_directory(shared);
         fs::permissions(shared, fs::perms(0777));
         fs::rename(state, shared / "renumber");
         fs::create_directory_symlink(shared / "renumber", state);
       },
       "'" + state.string() + "' is a symbolic link"},
      {"in a folder that others may write to", [&] { fs::permissions(home.path(), fs::perms(0777)); },
       "'" + home.path().string() + "' is writable by others"},
      {"in a folder that its group may write to", [&] { fs::permissions(home.path(), fs::perms(0770)); },
       "'" + home.path().string() + "' is writable by others"},
      {"in a sticky folder that others may write to, as /tmp",
       [&] { fs::permissions(home.path(), fs::perms(01777)); }, ""},
  };
  const Entries before = folder.entries();
  const fs::path saved = home.path() / "saved";
  fs::copy(state, saved);
  // The run's files themselves, not copies: the record knows them by their ids.
  const fs::path kept = home.path() / "kept";
  fs::create_directory(kept);
  for (const auto& entry : renamed)
    fs::create_hard_link(folder.path() / entry.first, kept / entry.first);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    if (c.problem.empty()) {
      EXPECT_EQ(run_within({"--undo"}, "").status, 0);
      EXPECT_NE(folder.entries(), renamed);
    } else {
      expect_undo_refused(c.problem);
      expect_run_held_up_by_the_record(c.problem);
    }
    // As before the case, with the first run's record alone.
    fs::permissions(home.path(), fs::perms(0700));
    fs::remove_all(shared);
    fs::remove_all(state);
    fs::copy(saved, state);
    fs::permissions(state, fs::perms(0700));
    for (const auto& entry : folder.entries()) fs::remove(folder.path() / entry.first);
    for (const auto& entry : renamed)
      fs::create_hard_link(kept / entry.first, folder.path() / entry.first);
  }
}

TEST_F(OwnStateFolder, IsRefusedWhereItIsAnotherUsers) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give the state folder to another user";
  const uid_t nobody = 65534;
  for (const fs::path& entry : {state, record}) ASSERT_EQ(chown(entry.c_str(), nobody, nobody), 0);
  fs::permissions(state, fs::perms(0777));
  expect_undo_refused("'" + state.string() + "' is not yours");
  expect_run_held_up_by_the_record("'" + state.string() + "' is not yours");
}

// The owner of the folder above could move the state folder away, or put an
// old copy in its place.
TEST_F(OwnStateFolder, IsRefusedInAnotherUsersFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give the folder above to another user";
  ASSERT_EQ(chown(home.path().c_str(), 65534, 65534), 0);
  expect_undo_refused("'" + home.path().string() + "' is not yours");
  expect_run_held_up_by_the_record("'" + home.path().string() + "' is not yours");
}

TEST_F(OwnStateFolder, APlantedRecordHoldsUpNothingAndIsRefused) {
  const std::string name = record.filename().string();
  const fs::path planted = state / (name.substr(0, name.find('.')) + ".2.record");
  const fs::path forged = home.path() / "forged";
  fs::copy_file(record, forged);
  const struct {
    const char* what;
    std::function<void()> plant;
    const char* problem;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(planted.c_str(), 0600), 0); }, "it is not an ordinary file"},
      {"a symbolic link", [&] { fs::create_symlink(forged, planted); }, "it is a symbolic link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant();
    expect_undo_refused("': " + std::string(c.problem));
    fs::remove(planted);
  }
  // Planted once more, the latest: a real run is not held up by it and
  // keeps its record above it, which --undo takes back; the next --undo
  // refuses the FIFO, not taking the run before it for this one.
  ASSERT_EQ(mkfifo(planted.c_str(), 0600), 0);
  expect_run_goes_ahead("");
  EXPECT_EQ(run_within({"--undo"}, "").status, 0);
  renamed.insert({{"01.txt", "data of 01.txt"}, {"02.txt", "data of 02.txt"}});
  expect_undo_refused("': it is not an ordinary file");
}

}  // namespace
