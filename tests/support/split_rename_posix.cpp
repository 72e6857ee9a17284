/*
 * Stages a rename cut in half, with one file standing under both its old and its new name, and
 * checks what the program does with it next. The tables supply the kinds of entry to rename, the
 * ways to finish (undo, rerun, auto) and pairs that merely resemble a split. expect_split_finished
 * wants the half-done rename completed or put back. expect_left_alone swaps the pair for two
 * unrelated entries after the kill and wants both kept.
 */
#include "support/split_rename_posix.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "support/child_process_posix.h"
#include "support/data_names.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;

namespace {

// Answers the prompts in order: subtasks (1), input files (0), one subtask (1), two files in it
// (2).
const std::string kAnswers = "1 0 1 2\n";

bool made(int result) { return result == 0; }

// A second name for the entry `name` in `folder`, a link itself where it is one.
void link_aside(const fs::path& folder, const std::string& name) {
  // Flags of 0 leave out AT_SYMLINK_FOLLOW; following would link the pointee, and fail where the
  // link dangles.
  ASSERT_EQ(linkat(AT_FDCWD, (folder / name).c_str(), AT_FDCWD,
                   (folder / ("aside-" + name)).c_str(), 0),
            0)
      << name;
}

// lstat gives a link's own inode number, not its target's; 0 stands for an entry that cannot be
// examined.
ino_t inode_of(const fs::path& entry) {
  struct stat status;
  return lstat(entry.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The split, checked: .1.in made, subtask1_02.txt under both names.
void split(const fs::path& folder) {
  // A failed assertion here only returns from this function, so callers must check
  // HasFatalFailure() before they go on.
  const ProcessResult killed = run_killed_after_linking(folder, kAnswers, target(2));
  ASSERT_EQ(killed.signal, SIGKILL) << killed.status << killed.err;
  const Entries cut = folder_entries(folder);
  ASSERT_EQ(cut.count(target(1)), 1u);
  ASSERT_EQ(cut.count(source(2)), 1u);
  ASSERT_EQ(cut.count(target(2)), 1u);
}

}  // namespace

// A maker returns false where the system refuses the entry, such as a device without root, and
// expect_split_finished passes that false on.
const std::vector<SplitKind> kSplitKinds = {
    {"file", [](const fs::path& at) { return (write_file(at, "data of 02\n"), true); }},
    {"dangling_link", [](const fs::path& at) { return made(symlink("nowhere", at.c_str())); }},
    {"link_to_a_file",
     [](const fs::path& at) {
       write_file(at.parent_path() / "pointee", "pointed at");
       return made(symlink("pointee", at.c_str()));
     }},
    {"fifo", [](const fs::path& at) { return made(mkfifo(at.c_str(), 0644)); }},
    {"socket", [](const fs::path& at) { return made(mknod(at.c_str(), S_IFSOCK | 0644, 0)); }},
    {"device",  // /dev/null's numbers; needs root
     [](const fs::path& at) { return made(mknod(at.c_str(), S_IFCHR | 0644, makedev(1, 3))); }},
};

// The last field tells whether the folder returns to its state before the run. The messages count
// 1 rename because the kill falls within the second, after the first was complete.
const std::vector<Finisher> kFinishers = {
    {"undo", {"--undo"}, "", "", true},
    {"rerun", {}, kAnswers, "renumber: 1 rename had been done by the interrupted run\n", false},
    {"auto",
     {"--auto"},
     "0\n",
     "renumber: --auto finishes the interrupted run in this folder with its answers: 1 0 1 2\n"
     "renumber: 1 rename had been done by the interrupted run\n",
     false},
};

// Both names of a true split show a link count of at least 2. The aside links give unrelated files
// that count too, so the count alone cannot settle the matter. In "a_copy" only the old name gets
// one, so there the bytes agree but the counts differ.
const std::vector<NotASplit> kNotSplits = {
    {"different_bytes",
     [](const fs::path& folder) {
       write_file(folder / source(2), "data of 02\n");
       write_file(folder / target(2), "DATA OF 02\n");
       link_aside(folder, source(2));
       link_aside(folder, target(2));
     }},
    {"a_copy",
     [](const fs::path& folder) {
       write_file(folder / source(2), "data of 02\n");
       write_file(folder / target(2), "data of 02\n");
       link_aside(folder, source(2));
     }},
    {"different_links",
     [](const fs::path& folder) {
       ASSERT_EQ(symlink("this", (folder / source(2)).c_str()), 0);
       ASSERT_EQ(symlink("that", (folder / target(2)).c_str()), 0);
       link_aside(folder, source(2));
       link_aside(folder, target(2));
     }},
    {"folders",
     [](const fs::path& folder) {
       fs::create_directory(folder / source(2));
       fs::create_directory(folder / target(2));
     }},
};

// Equal bytes and equal link counts leave the inode numbers to tell this pair from a split, so the
// case stays out of the common list. Copying kNotSplits is sound during start-up because it is
// defined earlier in the same source file.
const std::vector<NotASplit> kNotSplitsOffFuse = [] {
  std::vector<NotASplit> cases = kNotSplits;
  cases.push_back({"a_copy_with_second_links", [](const fs::path& folder) {
                     write_file(folder / source(2), "data of 02\n");
                     write_file(folder / target(2), "data of 02\n");
                     link_aside(folder, source(2));
                     link_aside(folder, target(2));
                   }});
  return cases;
}();

ProcessResult run_killed_after_linking(const fs::path& folder, const std::string& answers,
                                       const std::string& name) {
  // LD_PRELOAD takes a list separated by blanks, so both shims are loaded. AddressSanitizer's link
  // order check is off because it would object to them.
  return ChildProcess(RENUMBER_EXECUTABLE, {}, folder, answers,
                      {"LD_PRELOAD=" RENUMBER_UNSUPPORTED_SHIM " " RENUMBER_SIGNAL_SHIM,
                       "ASAN_OPTIONS=verify_asan_link_order=0",
                       "RENUMBER_SIGNAL_AT=>" + name + " " + std::to_string(SIGKILL) + " 1"})
      .wait();
}

bool expect_split_finished(const fs::path& folder, const SplitKind& kind,
                           const Finisher& finisher, bool inodes_kept) {
  write_file(folder / source(1), "data of 01\n");
  if (!kind.make(folder / source(2))) return false;
  // Everything in the folder is captured, so a link's "pointee" is expected to survive unchanged
  // as well.
  const Entries before = folder_entries(folder);
  // The expected result is built by moving each entry's content from its old name to its new one.
  Entries after = before;
  after[target(1)] = after[source(1)];
  after[target(2)] = after[source(2)];
  after.erase(source(1));
  after.erase(source(2));
  // Taken before the run: renaming must keep the very same file, and a copy with equal content
  // would have another number.
  const ino_t inode = inode_of(folder / source(2));

  split(folder);
  // Returns true because false is kept for a kind that cannot be made here; the failure is already
  // recorded.
  if (testing::Test::HasFatalFailure()) return true;
  const ProcessResult r = ChildProcess(RENUMBER_EXECUTABLE, finisher.arguments, folder,
                                       finisher.input)
                              .wait();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, finisher.err);
  EXPECT_EQ(folder_entries(folder), finisher.puts_back ? before : after);
  // Inode numbers are compared only when the caller says that the file system keeps them;
  // otherwise names and contents must do.
  if (inodes_kept) {
    EXPECT_EQ(inode_of(folder / (finisher.puts_back ? source(2) : target(2))), inode);
  }
  return true;
}

void expect_left_alone(const fs::path& folder, const NotASplit& other, const Finisher& finisher,
                       bool inodes_kept) {
  write_file(folder / source(1), "data of 01\n");
  write_file(folder / source(2), "data of 02\n");
  split(folder);
  if (testing::Test::HasFatalFailure()) return;
  // Held open while the others are made, so that none is given its inode
  // number: that would make it the run's file to the undo.
  const int held = open((folder / target(2)).c_str(), O_RDONLY);
  ASSERT_GE(held, 0) << std::strerror(errno);
  // With both names gone, the run's file lives on only through `held`.
  fs::remove(folder / source(2));
  fs::remove(folder / target(2));
  other.make(folder);
  if (testing::Test::HasFatalFailure()) {
    close(held);
    return;
  }
  // Captured after the swap, so the comparison is with the unrelated entries and not with the
  // run's own.
  const Entries before = folder_entries(folder);
  const ino_t old_inode = inode_of(folder / source(2));
  const ino_t new_inode = inode_of(folder / target(2));

  const ProcessResult r = ChildProcess(RENUMBER_EXECUTABLE, finisher.arguments, folder,
                                       finisher.input)
                              .wait();
  if (finisher.puts_back) {
    // The undo: the new name holds another file than the run's, which is no failure.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "renumber: left '" + target(2) + "' as it is: the run did not put it there\n");
  } else {
    // Rerun and auto must fail here, because completing the rename would overwrite an entry that
    // is not the run's.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot rename"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": File exists\n"), std::string::npos) << r.err;
  }
  // Must come after the program has ended, since closing frees the inode number for reuse.
  close(held);
  const Entries after = folder_entries(folder);
  // Only the second pair is compared; what becomes of the first file is not checked.
  for (const std::string& name : {source(2), target(2)}) {
    // Fatal, because at() on the next line would throw for a missing name.
    ASSERT_EQ(after.count(name), 1u) << name;
    EXPECT_EQ(after.at(name), before.at(name)) << name;
  }
  if (inodes_kept) {
    EXPECT_EQ(inode_of(folder / source(2)), old_inode);
    EXPECT_EQ(inode_of(folder / target(2)), new_inode);
  }
}
