// A run's record where the state folder lets it down: it fills up in the
// middle of a run, it takes no unnamed files and a run is killed as it
// begins its record, or it cannot be listed. With the real executable, the
// state folder on a small tmpfs, a bindfs mount, or another user's.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/data_names.h"
#include "support/end_to_end.h"
#include "support/folder_records.h"
#include "support/killed_at_write_posix.h"
#include "support/mount_posix.h"
#include "support/run_as_user_posix.h"
#include "support/state_home.h"

namespace {

namespace fs = std::filesystem;

// Why this machine cannot mount file systems for a test, or "".
std::string cannot_mount(const std::vector<std::string>& tools) {
  if (geteuid() != 0) return "needs root, to mount file systems";
  for (const std::string& tool : tools)
    if (find_tool(tool).empty()) return "needs " + tool;
  return "";
}

// Fills the file system that `file` is made on, but for one page.
void fill_but_a_page(const fs::path& file) {
  std::ofstream filler(file, std::ios::binary);
  const std::string block(4096, 'x');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
  filler.close();
  fs::resize_file(file, fs::file_size(file) / 4096 * 4096 - 4096);
}

// The state folder fills up while a run adds a failure to its record: the
// run stops there, and once there is room again, undo after undo takes back
// that run's renames and then the run before it.
TEST(FullStateFolder, ARunStopsWhereItsRecordCannotGrowAndUndoReachesEveryRun) {
  const std::string reason = cannot_mount({"mount", "umount"});
  if (!reason.empty()) GTEST_SKIP() << reason;
  Mount mount;
  mount.mount("tmpfs", "tmpfs", {"-o", "size=256k"});
  const OtherStateHome pointed(mount.root());
  TempFolder data;
  for (const int i : {1, 2}) data.write(source(i), "data " + std::to_string(i));
  const Entries before = data.entries();
  ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, data.path(), "1 1 1 2\n").status, 0);
  // Every other target of the flat set is taken: each of those renames
  // fails and adds a line to the record, until it fills its one page.
  constexpr int kFiles = 400;
  for (int i = 1; i <= kFiles; ++i) data.write(flat_file(i), "flat " + std::to_string(i));
  for (int i = 2; i <= kFiles; i += 2) data.write(target(i), "taken " + std::to_string(i));
  const Entries second = data.entries();
  fill_but_a_page(mount.root() / "filler");

  const ProcessResult r = run_process(RENUMBER_EXECUTABLE, {}, data.path(),
                                      "0 0 " + std::to_string(kFiles) + " 0 0\n");
  EXPECT_EQ(r.status, 8) << r.err;
  const std::vector<std::string> err = lines_of(r.err);
  ASSERT_GE(err.size(), 2u) << r.err;
  const std::string full = "': " + std::string(std::strerror(ENOSPC));
  EXPECT_EQ(err[err.size() - 2].rfind("renumber: cannot keep the record of this run in '", 0), 0u);
  EXPECT_NE(err[err.size() - 2].find(full), std::string::npos) << err[err.size() - 2];
  EXPECT_NE(err.back().find("; the rest was not renamed"), std::string::npos) << err.back();
  EXPECT_EQ(data.entries().count(target(kFiles - 1)), 0u) << "the run went on";
  EXPECT_GT(data.entries().count(target(1)), 0u);

  fs::remove(mount.root() / "filler");
  const ProcessResult u = run_process(RENUMBER_EXECUTABLE, {"--undo"}, data.path(), "");
  EXPECT_EQ(u.status, 0) << u.err;
  EXPECT_EQ(data.entries(), second);
  EXPECT_EQ(run_process(RENUMBER_EXECUTABLE, {"--undo"}, data.path(), "").status, 0);
  Entries expected = second;
  expected.erase(".1.out");
  expected.erase(".2.out");
  for (const auto& [name, text] : before) expected[name] = text;
  EXPECT_EQ(data.entries(), expected);
}

// Where the state folder takes no unnamed file (FUSE here), a record is made
// under its name and then written: a run killed in between leaves it empty,
// and --undo passes over it to the run before.
TEST(NoUnnamedFiles, AnEmptyRecordLeftByARunKilledAsItBeganIsPassedOver) {
  const std::string reason = cannot_mount({"umount", "bindfs"});
  if (!reason.empty()) GTEST_SKIP() << reason;
  if (!fs::exists("/dev/fuse")) GTEST_SKIP() << "needs FUSE: there is no /dev/fuse";
  Mount mount;
  mount.serve("bindfs", {"-f", mount.folder("real").string()});
  const OtherStateHome pointed(mount.root());
  TempFolder data;
  for (const char* name : {"01.txt", "02.txt"}) data.write(name, std::string("data of ") + name);
  Entries before = data.entries();
  ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, data.path(), "0 0 2 0 0\n").status, 0);
  data.write("subtask1_01.txt", "data of subtask1_01.txt");
  before["subtask1_01.txt"] = "data of subtask1_01.txt";

  const ProcessResult killed = run_killed_at_write(data.path(), "1 0 1 1\n");
  EXPECT_EQ(killed.signal, SIGKILL) << killed.err;
  const std::vector<fs::path> records = records_of(data.path());
  ASSERT_EQ(records.size(), 2u) << "the file system took an unnamed file after all";
  EXPECT_EQ(fs::file_size(records.back()), 0u);

  const ProcessResult u = run_process(RENUMBER_EXECUTABLE, {"--undo"}, data.path(), "");
  EXPECT_EQ(u.status, 0) << u.err;
  EXPECT_EQ(u.out, "ren .2.in 02.txt\nren .1.in 01.txt\n");
  EXPECT_EQ(data.entries(), before);
  EXPECT_TRUE(records_of(data.path()).empty());
}

// A state folder that its user may write to but not list: whether an older
// record stands there cannot be told, so a run renames nothing, naming no
// record as its own; the older run stays the one that --undo takes back.
TEST(UnlistableStateFolder, ARunRenamesNothingAndTheOlderRunIsTheOneToUndo) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run as another user";
  if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs setpriv (util-linux)";
  const uid_t user = 65534;
  TempFolder state;
  TempFolder data;
  for (const fs::path& folder : {state.path(), data.path()})
    ASSERT_EQ(chown(folder.c_str(), user, user), 0);
  const auto make = [&](const std::string& name) {
    data.write(name, "data of " + name);
    ASSERT_EQ(chown((data.path() / name).c_str(), user, user), 0);
  };
  make("subtask1_01.txt");
  make("subtask1_02.txt");
  Entries before = data.entries();
  ASSERT_EQ(run_as_user(user, state.path(), data.path(), {}, "1 0 1 2\n").status, 0);
  make("01.txt");
  make("02.txt");
  before["01.txt"] = "data of 01.txt";
  before["02.txt"] = "data of 02.txt";
  const Entries renamed = data.entries();
  const fs::path records = state.path() / "renumber";
  fs::permissions(records, fs::perms(0300));

  const ProcessResult r = run_as_user(user, state.path(), data.path(), {}, "0 0 2 0 0\n");
  fs::permissions(records, fs::perms(0700));
  EXPECT_EQ(r.status, 8);
  expect_errors(r.err, {"renumber: cannot keep the record of this run: cannot open '" +
                        records.string() + "': " + std::strerror(EACCES) +
                        "; nothing was renamed, since --undo would take an older record of this "
                        "folder for this run's"});
  EXPECT_EQ(data.entries(), renamed);

  const ProcessResult u = run_as_user(user, state.path(), data.path(), {"--undo"}, "");
  EXPECT_EQ(u.status, 0) << u.err;
  EXPECT_EQ(data.entries(), before);
}

}  // namespace
