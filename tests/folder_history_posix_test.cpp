// A folder's one history, found by its identity, with the real executable:
// the folder moved while a run waits, reached by another path (a bind mount,
// a symbolic link re-pointed), records named by the path before an upgrade,
// and a folder removed under the run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process_posix.h"
#include "support/end_to_end.h"
#include "support/folder_records.h"
#include "support/state_home.h"

namespace {

namespace fs = std::filesystem;

ProcessResult renumber_in(const fs::path& folder, const std::string& input,
                          const std::vector<std::string>& arguments = {}) {
  return run_process(RENUMBER_EXECUTABLE, arguments, folder, input);
}

void make_in(const fs::path& folder, std::initializer_list<const char*> names) {
  for (const char* name : names) write_file(folder / name, std::string("data of ") + name);
}

// The folder's latest record cut before its end line and its file `now` put
// back as `old`: the run was killed before that rename.
void as_if_killed(const fs::path& folder, const char* now, const char* old) {
  const fs::path latest = records_of(folder).back();
  const std::string text = read_file(latest);
  write_file(latest, text.substr(0, text.find("end ")));
  fs::rename(folder / now, folder / old);
}

// The run waits at the count's question while the folder is moved and
// another is made at its path, which has a run of its own: each folder
// undoes its own run, the moved one under its new path.
TEST(FolderHistory, AFolderMovedWhileARunWaitsKeepsItsRunAndTheNewOneAtItsPathItsOwn) {
  TempFolder parent;
  const fs::path task = parent.path() / "task";
  const fs::path moved = parent.path() / "task-moved";
  fs::create_directory(task);
  make_in(task, {"subtask1_01.txt", "subtask1_02.txt"});
  const Entries before = folder_entries(task);

  ChildProcess waiting(RENUMBER_EXECUTABLE, {}, task, "1 0 1\n", {}, true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (waiting.out().find(count_prompt(1)) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(waiting.out().find(count_prompt(1)), std::string::npos) << waiting.out();
  fs::rename(task, moved);
  fs::create_directory(task);
  write_file(task / "subtask1_01.txt", "the new folder's");
  const Entries new_ones = folder_entries(task);
  ASSERT_EQ(renumber_in(task, "1 0 1 1").status, 0);
  waiting.give("2\n");
  const ProcessResult waited = waiting.wait();
  ASSERT_EQ(waited.status, 0) << waited.err;

  const ProcessResult own = renumber_in(task, "", {"--undo"});
  EXPECT_EQ(own.status, 0) << own.err;
  EXPECT_EQ(own.out, "ren .1.in subtask1_01.txt\n");
  EXPECT_EQ(folder_entries(task), new_ones);
  const ProcessResult theirs = renumber_in(moved, "", {"--undo"});
  EXPECT_EQ(theirs.status, 0) << theirs.err;
  EXPECT_EQ(theirs.out, "ren .2.in subtask1_02.txt\nren .1.in subtask1_01.txt\n");
  EXPECT_EQ(folder_entries(moved), before);
}

// One way to reach a folder by a second path: `setup` readies it, `run`
// runs renumber there.
struct SecondPath {
  const char* what;
  std::function<std::string(const fs::path& parent, const fs::path& task)> unavailable;
  std::function<ProcessResult(const fs::path& parent, const fs::path& task,
                              const std::string& input, const std::vector<std::string>& arguments)>
      run;
  // Where the first path leads afterwards.
  std::function<fs::path(const fs::path& parent, const fs::path& task)> first_after;
};

const SecondPath kSecondPaths[] = {
    {"a bind mount",
     [](const fs::path& parent, const fs::path&) -> std::string {
       if (geteuid() != 0) return "needs root, to bind-mount the folder";
       fs::create_directory(parent / "bound");
       if (run_process("/usr/bin/unshare", {"-m", "true"}, parent, "").status != 0)
         return "this system allows no private mount namespace (unshare -m)";
       return "";
     },
     // In a mount namespace of its own, taken down as the run ends.
     [](const fs::path& parent, const fs::path& task, const std::string& input,
        const std::vector<std::string>& arguments) {
       std::vector<std::string> words = {
           "-m", "sh", "-c",
           "mount --bind \"$1\" \"$2\" && cd \"$2\" && shift 2 && exec \"$0\" \"$@\"",
           RENUMBER_EXECUTABLE, task.string(), (parent / "bound").string()};
       words.insert(words.end(), arguments.begin(), arguments.end());
       return run_process("/usr/bin/unshare", words, parent, input);
     },
     [](const fs::path&, const fs::path& task) { return task; }},
    {"a symbolic link to its parent, re-pointed as the folder moves",
     [](const fs::path& parent, const fs::path& task) -> std::string {
       fs::create_symlink(task.parent_path().filename(), parent / "current");
       return "";
     },
     [](const fs::path& parent, const fs::path& task, const std::string& input,
        const std::vector<std::string>& arguments) {
       if (fs::exists(task.parent_path())) {
         fs::rename(task.parent_path(), parent / "v2");
         fs::remove(parent / "current");
         fs::create_symlink("v2", parent / "current");
       }
       return renumber_in(parent / "current" / task.filename(), input, arguments);
     },
     [](const fs::path& parent, const fs::path&) { return parent / "current" / "task"; }},
};

// A run killed under the first path is finished by a run under the second,
// and undone under the first: the latest run first, then the killed one.
TEST(FolderHistory, AFolderReachedByAnotherPathHasOneHistory) {
  for (const SecondPath& way : kSecondPaths) {
    SCOPED_TRACE(way.what);
    TempFolder parent;
    fs::create_directory(parent.path() / "v1");
    const fs::path task = parent.path() / "v1" / "task";
    fs::create_directory(task);
    const std::string unavailable = way.unavailable(parent.path(), task);
    if (!unavailable.empty()) {
      std::printf("SKIPPED: %s: %s\n", way.what, unavailable.c_str());
      continue;
    }
    make_in(task, {"01.txt", "02.txt", "03.txt"});
    const Entries before = folder_entries(task);
    ASSERT_EQ(renumber_in(task, "0 0 3 0 0").status, 0);
    as_if_killed(task, ".3.in", "03.txt");

    const ProcessResult finishing = way.run(parent.path(), task, "0 0 3 0 0", {});
    EXPECT_EQ(finishing.status, 0) << finishing.err;
    EXPECT_EQ(finishing.err, "renumber: 2 renames had been done by the interrupted run\n");
    const fs::path first = way.first_after(parent.path(), task);
    const ProcessResult latest = renumber_in(first, "", {"--undo"});
    EXPECT_EQ(latest.status, 0) << latest.err;
    EXPECT_EQ(latest.out, "ren .3.in 03.txt\n");
    const ProcessResult killed = renumber_in(first, "", {"--undo"});
    EXPECT_EQ(killed.status, 0) << killed.err;
    EXPECT_EQ(killed.out, "ren .2.in 02.txt\nren .1.in 01.txt\n");
    EXPECT_EQ(folder_entries(first), before);
    EXPECT_EQ(way.run(parent.path(), task, "", {"--undo"}).status, 6);
  }
}

// A run recorded under the path's name, as before an upgrade, then one
// under the identity's, numbered on from it: undo after undo takes back
// both, the latest first.
TEST(FolderHistory, ARunRecordedByThePathBeforeAnUpgradeIsUndoneAfterTheNewOne) {
  TempFolder folder;
  make_in(folder.path(), {"01.txt", "02.txt"});
  const Entries before = folder.entries();
  ASSERT_EQ(renumber_in(folder.path(), "0 0 2 0 0").status, 0);
  const fs::path older = records_of(folder.path()).back();
  fs::rename(older, as_named_by_path(older, folder.path()));
  ASSERT_EQ(records_of(folder.path()).size(), 1u);
  folder.write("01.txt", "output 1");
  folder.write("02.txt", "output 2");
  const Entries both = folder.entries();
  ASSERT_EQ(renumber_in(folder.path(), "0 1 2 0 0").status, 0);

  const std::vector<fs::path> now = records_of(folder.path());
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(now[0].filename(), as_named_by_path(older, folder.path()).filename());
  EXPECT_EQ(now[0].filename().string().substr(16), ".2.record");
  const ProcessResult outputs = renumber_in(folder.path(), "", {"--undo"});
  EXPECT_EQ(outputs.status, 0) << outputs.err;
  EXPECT_EQ(outputs.out, "ren .2.out 02.txt\nren .1.out 01.txt\n");
  EXPECT_EQ(folder.entries(), both);
  for (const char* name : {"01.txt", "02.txt"}) fs::remove(folder.path() / name);
  const ProcessResult inputs = renumber_in(folder.path(), "", {"--undo"});
  EXPECT_EQ(inputs.status, 0) << inputs.err;
  EXPECT_EQ(inputs.out, "ren .2.in 02.txt\nren .1.in 01.txt\n");
  EXPECT_EQ(folder.entries(), before);
  EXPECT_EQ(renumber_in(folder.path(), "", {"--undo"}).err,
            "renumber: nothing to undo in this folder\n");
}

// The current folder removed before the run: it keeps no record, and names
// none, there being no path to name one by.
TEST(FolderHistory, ARunInARemovedFolderNamesNoRecord) {
  TempFolder parent;
  const fs::path gone = parent.path() / "gone";
  fs::create_directory(gone);
  ProcessResult r;
  {
    const CurrentFolder in(gone);
    fs::remove(gone);
    r = renumber_in(".", "1 0 1 1");
  }
  EXPECT_EQ(r.status, 1);
  // Under qemu-user a shell script starts the tool, and complains of the
  // removed folder first.
  std::string err = r.err;
  if (err.rfind("sh: ", 0) == 0) err.erase(0, err.find('\n') + 1);
  expect_errors(err,
                {"renumber: warning: subtask 1 was answered as 1 file, but subtask1_01.txt is not "
                 "there",
                 "renumber: cannot keep the record of this run: the current folder's full path is "
                 "unknown",
                 "renumber: subtask1_01.txt is not there: 1 rename not made",
                 "renumber: 1 of 1 renames failed"});
}

}  // namespace
