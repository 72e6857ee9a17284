// renumber on real file systems, each made on a small image or as a FUSE
// mount in a temporary folder of its own: whichever of the three rename steps
// a file system offers, every file ends under exactly one of its names with
// its own contents, and nothing is replaced.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/child_process_posix.h"
#include "support/data_names.h"
#include "support/mount_posix.h"
#include "support/process.h"
#include "support/split_rename_posix.h"
#include "support/state_home.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;
using Words = std::vector<std::string>;

struct Tool {
  const char* name;
  const char* package;  // Debian's
};

// What a file system needs of the machine, and what it lacks.
enum Trait : unsigned {
  kFuse = 1u << 0,        // needs /dev/fuse
  kLoop = 1u << 1,        // needs a loop device
  kNoSymlinks = 1u << 2,  // holds no symbolic links (FAT, exFAT): no target is a dangling link
  // Loses what a folder holds when it renames it, under `mv -n` or any
  // rename (fusefat): the folder renamed is an empty one.
  kEmptiesRenamedFolders = 1u << 3,
  // Numbers each name of a hard link apart, each showing both links
  // (unionfs-fuse, mergerfs): the two names of a split rename are two inodes.
  kNumbersLinksApart = 1u << 4,
};

struct FileSystem {
  const char* name;
  std::vector<Tool> tools;
  unsigned traits;
  void (*make)(Mount& mount);

  bool has(Trait trait) const { return (traits & trait) != 0; }
};

void PrintTo(const FileSystem& kind, std::ostream* out) { *out << kind.name; }

const Tool kMount = {"mount", "mount"};
const Tool kUmount = {"umount", "mount"};
const Tool kLosetup = {"losetup", "mount"};

// The step each takes, as strace shows: ext4, xfs, btrfs and tmpfs the
// no-replace rename; ntfs-3g, bindfs, unionfs-fuse and mergerfs a link and
// unlink (a folder, check and rename); exFAT, FAT32 and encfs --paranoia
// check and rename.
const FileSystem kFileSystems[] = {
    {"ext4", {kMount, kUmount, kLosetup, {"mkfs.ext4", "e2fsprogs"}}, kLoop,
     [](Mount& m) {
       const fs::path image = m.image(64);
       m.run("mkfs.ext4", {"-q", "-F", image.string()});
       m.mount("ext4", m.loop_device(image));
     }},
    {"xfs", {kMount, kUmount, kLosetup, {"mkfs.xfs", "xfsprogs"}}, kLoop,
     [](Mount& m) {
       const fs::path image = m.image(320);  // mkfs.xfs makes none smaller than 300 MB
       m.run("mkfs.xfs", {"-q", "-f", image.string()});
       m.mount("xfs", m.loop_device(image));
     }},
    {"btrfs", {kMount, kUmount, kLosetup, {"mkfs.btrfs", "btrfs-progs"}}, kLoop,
     [](Mount& m) {
       const fs::path image = m.image(128);  // mkfs.btrfs makes none smaller than 109 MiB
       m.run("mkfs.btrfs", {"-q", "-f", image.string()});
       m.mount("btrfs", m.loop_device(image));
     }},
    {"tmpfs", {kMount, kUmount}, 0,
     [](Mount& m) { m.mount("tmpfs", "tmpfs", {"-o", "size=16m"}); }},
    {"ntfs_3g", {kUmount, {"mkntfs", "ntfs-3g"}, {"ntfs-3g", "ntfs-3g"}}, kFuse,
     [](Mount& m) {
       const fs::path image = m.image(16);
       m.run("mkntfs", {"-q", "-Q", "-F", image.string()});
       m.serve("ntfs-3g", {"-o", "no_detach", image.string()});
     }},
    {"exfat_fuse",
     {kUmount, kLosetup, {"mkfs.exfat", "exfatprogs"}, {"mount.exfat-fuse", "exfat-fuse"}},
     kFuse | kLoop | kNoSymlinks,
     [](Mount& m) {
       const fs::path image = m.image(16);
       m.run("mkfs.exfat", {image.string()});
       m.serve("mount.exfat-fuse", {"-d", m.loop_device(image)});  // -d: in the foreground
     }},
    {"fat32_fusefat", {kUmount, {"mkfs.fat", "dosfstools"}, {"fusefat", "fusefat"}},
     kFuse | kNoSymlinks | kEmptiesRenamedFolders,
     [](Mount& m) {
       const fs::path image = m.image(64);  // enough clusters for FAT32
       m.run("mkfs.fat", {"-F", "32", image.string()});
       m.serve("fusefat", {"-f", "-o", "rw+", image.string()});
     }},
    {"bindfs", {kUmount, {"bindfs", "bindfs"}}, kFuse,
     [](Mount& m) { m.serve("bindfs", {"-f", m.folder("real").string()}); }},
    {"encfs_paranoia", {kUmount, {"encfs", "encfs"}}, kFuse,
     [](Mount& m) {
       // A new volume without hard links, its throwaway password on stdin.
       m.serve("encfs", {"--paranoia", "--stdinpass", "-f", m.folder("raw").string()},
               "test-only password\n");
     }},
    {"unionfs_fuse", {kUmount, {"unionfs-fuse", "unionfs-fuse"}}, kFuse | kNumbersLinksApart,
     [](Mount& m) { m.serve("unionfs-fuse", {"-f", m.folder("branch").string() + "=RW"}); }},
    {"mergerfs", {kUmount, {"mergerfs", "mergerfs"}}, kFuse | kNumbersLinksApart,
     [](Mount& m) { m.serve("mergerfs", {"-f", m.folder("branch").string()}); }},
};

// Why this machine cannot offer `kind`, or "" when it can.
std::string unavailable(const FileSystem& kind) {
  if (geteuid() != 0) return "needs root, to mount file systems";
  if (kind.has(kFuse) && !fs::exists("/dev/fuse")) return "needs FUSE: there is no /dev/fuse";
  if (kind.has(kLoop) && !fs::exists("/dev/loop-control"))
    return "needs loop devices: there is no /dev/loop-control";
  for (const Tool& tool : kind.tools)
    if (find_tool(tool.name).empty())
      return std::string("needs ") + tool.name + " (Debian package " + tool.package + ")";
  return "";
}

// Mounts `kind` on `mount`; why this machine cannot, or "" when it has.
std::string mounted(const FileSystem& kind, Mount& mount) {
  const std::string reason = unavailable(kind);
  if (!reason.empty()) return reason;
  try {
    kind.make(mount);
  } catch (const Unavailable& e) {
    return e.what();
  }
  return "";
}

// What the file system itself holds of `entry` now, not what the kernel
// kept of it.
struct statx fresh_status(const fs::path& entry) {
  struct statx status {};
  if (statx(AT_FDCWD, entry.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC,
            STATX_BASIC_STATS, &status) != 0)
    ADD_FAILURE() << "statx " << entry << ": " << std::strerror(errno);
  return status;
}

constexpr int kFiles = 20;

class OnFileSystem : public ::testing::TestWithParam<FileSystem> {};

// Files 1 to kFiles of one subtask, each with contents of its own, where the
// targets of files 2, 3 and 4 are taken by a file, a folder and a dangling
// link, file 5 is missing and file 6 is a folder.
TEST_P(OnFileSystem, RenamesEveryFileToAFreeNameAndReplacesNothing) {
  const FileSystem& kind = GetParam();
  Mount mount;
  const std::string reason = mounted(kind, mount);
  if (!reason.empty()) GTEST_SKIP() << reason;
  const fs::path& root = mount.root();

  Entries expected = folder_entries(root);  // lost+found, where the file system has one
  // A source in the middle that is not there is warned about first.
  std::string messages = "renumber: warning: subtask 1 was answered as " +
                         std::to_string(kFiles) + " files, but " + source(5) +
                         " is not there\n";
  int failures = 0;
  auto refused = [&](int file_no, const std::string& why) {
    messages += "renumber: cannot rename '" + source(file_no) + "' to '" + target(file_no) +
                "': " + why + "\n";
    ++failures;
  };
  for (int i = 1; i <= kFiles; ++i) {
    const std::string data = "data " + std::to_string(i);
    if (i == 2) {
      write_file(root / target(i), "taken");
      expected[target(i)] = "taken";
    } else if (i == 3) {
      fs::create_directory(root / target(i));
      expected[target(i)] = "<dir>";
    } else if (i == 4 && !kind.has(kNoSymlinks)) {
      fs::create_symlink("nowhere", root / target(i));
      expected[target(i)] = "-> nowhere";
    }
    if (i == 5) {
      messages += "renumber: " + source(i) + " is not there: 1 rename not made\n";
      ++failures;
    } else if (i == 6) {
      fs::create_directory(root / source(i));
      if (!kind.has(kEmptiesRenamedFolders)) write_file(root / source(i) / "inside", "deep");
      expected[target(i)] = "<dir>";
    } else if (expected.count(target(i)) > 0) {
      write_file(root / source(i), data);
      expected[source(i)] = data;
      refused(i, "File exists");
    } else {
      write_file(root / source(i), data);
      expected[target(i)] = data;
    }
  }
  messages += "renumber: " + std::to_string(failures) + " of " + std::to_string(kFiles) +
              " renames failed\n";

  const ProcessResult run =
      run_process(RENUMBER_EXECUTABLE, {}, root, "1 0 1 " + std::to_string(kFiles) + "\n");
  EXPECT_EQ(run.err, messages);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(folder_entries(root), expected);
  if (!kind.has(kEmptiesRenamedFolders)) {
    EXPECT_EQ(folder_entries(root / target(6)), (Entries{{"inside", "deep"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(RealFileSystems, OnFileSystem, ::testing::ValuesIn(kFileSystems),
                         [](const ::testing::TestParamInfo<FileSystem>& param) {
                           return std::string(param.param.name);
                         });

class NumberingLinksApart : public ::testing::TestWithParam<FileSystem> {};

// Where each name of a hard link shows an inode of its own, the two names
// that SIGKILL between the link and the removal leaves are still taken as
// one entry: --undo, the same answers and --auto each finish the run, while
// two entries that are not one are left alone.
TEST_P(NumberingLinksApart, ARenameCutInTwoIsFinished) {
  const FileSystem& kind = GetParam();
  Mount mount;
  const std::string reason = mounted(kind, mount);
  if (!reason.empty()) GTEST_SKIP() << reason;
  const fs::path& root = mount.root();

  write_file(root / "probe", "probe");
  fs::create_hard_link(root / "probe", root / "probe link");
  const struct statx one = fresh_status(root / "probe");
  const struct statx two = fresh_status(root / "probe link");
  ASSERT_NE(one.stx_ino, two.stx_ino) << "both names of a hard link show one inode";
  ASSERT_EQ(one.stx_nlink, 2u);
  ASSERT_EQ(two.stx_nlink, 2u);

  int folders = 0;
  const auto fresh_folder = [&] {
    const fs::path folder = root / std::to_string(++folders);
    fs::create_directory(folder);
    return folder;
  };
  for (const Finisher& finisher : kFinishers) {
    for (const SplitKind& split : kSplitKinds) {
      SCOPED_TRACE(std::string(split.name) + ", " + finisher.name);
      if (!expect_split_finished(fresh_folder(), split, finisher, false))
        std::cout << "[ NOTE     ] cannot make a " << split.name << " here: " << std::strerror(errno)
                  << "\n";
    }
    for (const NotASplit& other : kNotSplits) {
      SCOPED_TRACE(std::string(other.name) + ", " + finisher.name);
      expect_left_alone(fresh_folder(), other, finisher, false);
    }
  }
}

std::vector<FileSystem> numbering_links_apart() {
  std::vector<FileSystem> kinds;
  for (const FileSystem& kind : kFileSystems)
    if (kind.has(kNumbersLinksApart)) kinds.push_back(kind);
  return kinds;
}

INSTANTIATE_TEST_SUITE_P(RealFileSystems, NumberingLinksApart,
                         ::testing::ValuesIn(numbering_links_apart()),
                         [](const ::testing::TestParamInfo<FileSystem>& param) {
                           return std::string(param.param.name);
                         });

// exFAT finds a name whatever its case: a data file spelt in another case is
// renamed by its composed name, and the undo gives it its own spelling back.
TEST(CaseBlindFileSystem, UndoGivesEachFileItsOwnSpellingBack) {
  const FileSystem& kind = *std::find_if(
      std::begin(kFileSystems), std::end(kFileSystems),
      [](const FileSystem& each) { return std::string(each.name) == "exfat_fuse"; });
  const std::string reason = unavailable(kind);
  if (!reason.empty()) GTEST_SKIP() << reason;
  Mount mount;
  try {
    kind.make(mount);
  } catch (const Unavailable& e) {
    GTEST_SKIP() << e.what();
  }
  const fs::path& root = mount.root();
  for (const char* name : {"01.txt", "02.TXT", "Subtask1_01.txt"}) write_file(root / name, name);
  const Entries before = folder_entries(root);

  const ProcessResult run = run_process(RENUMBER_EXECUTABLE, {}, root, "0 0 2 0 1 1\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder_entries(root),
            (Entries{{".1.in", "01.txt"}, {".2.in", "02.TXT"}, {".3.in", "Subtask1_01.txt"}}));
  const ProcessResult undo = run_process(RENUMBER_EXECUTABLE, {"--undo"}, root, "");
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(undo.out, "ren .3.in Subtask1_01.txt\nren .2.in 02.TXT\nren .1.in 01.txt\n");
  EXPECT_EQ(folder_entries(root), before);
}

const FileSystem& file_system(const std::string& name) {
  for (const FileSystem& kind : kFileSystems)
    if (name == kind.name) return kind;
  throw std::logic_error("no file system " + name);
}

// fusefat loses track of an open file that is renamed: what is written
// through it afterwards goes to a stray file. With the state folder there,
// the record still holds every pass of a run, and --undo takes both back.
TEST(StateFolderOnFusefat, TheRecordHoldsEveryPassAndUndoTakesThemBack) {
  const FileSystem& fat = file_system("fat32_fusefat");
  const std::string reason = unavailable(fat);
  if (!reason.empty()) GTEST_SKIP() << reason;
  Mount mount;
  fat.make(mount);
  const OtherStateHome pointed(mount.root());
  TempFolder data;
  for (const char* name : {"01.txt", "02.txt", "subtask1_01.txt", "subtask2_01.txt"})
    data.write(name, std::string("data of ") + name);
  const Entries before = data.entries();

  const ProcessResult run = run_process(RENUMBER_EXECUTABLE, {}, data.path(), "0 0 2 0 2 1 1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Entries state = folder_entries(mount.root() / "renumber");
  ASSERT_EQ(state.size(), 1u) << "the record and a stray file: " << state.rbegin()->first;
  const std::string record = state.begin()->second;
  // The data folder's inode numbers are not this test's: their lines are left out.
  std::string without_ids;
  for (std::size_t at = 0, end; at < record.size(); at = end + 1) {
    end = record.find('\n', at);
    if (end == std::string::npos) end = record.size();
    if (record.compare(at, 4, "ids ") != 0) without_ids += record.substr(at, end + 1 - at);
  }
  EXPECT_NE(without_ids.find("\npass flat 0 2\ntaken -\nsources 1-2\n"
                             "pass subtasks 0 1 1\ntaken -\nsources 3-4\nend finished 4\n"),
            std::string::npos)
      << record;
  const ProcessResult undo = run_process(RENUMBER_EXECUTABLE, {"--undo"}, data.path(), "");
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(data.entries(), before);
}

// fusefat never changes a folder's times, so --auto's one listing is served
// to the record although a taken .2.in was moved away while the mode was
// asked: the rename to it is the run's all the same, and --undo takes it back.
TEST(DataFolderOnFusefat, ARenameToANameAStaleListingCalledTakenIsTakenBack) {
  const FileSystem& fat = file_system("fat32_fusefat");
  const std::string reason = unavailable(fat);
  if (!reason.empty()) GTEST_SKIP() << reason;
  Mount mount;
  fat.make(mount);
  const fs::path data = mount.root();
  for (const char* name : {"01.txt", "02.txt"}) write_file(data / name, std::string("data of ") + name);
  write_file(data / ".2.in", "someone's");
  const Entries before = {{"01.txt", "data of 01.txt"}, {"02.txt", "data of 02.txt"}};

  ChildProcess child(RENUMBER_EXECUTABLE, {"--auto"}, data, "", {}, true);
  const std::string mode = "input mode( 0 = in, 1 = out ) : ";
  for (int i = 0; i < 6000 && child.out().find(mode) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(child.out().find(mode), std::string::npos) << child.out();
  fs::remove(data / ".2.in");
  child.give("0 0\n");
  const ProcessResult run = child.wait();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder_entries(data),
            (Entries{{".1.in", "data of 01.txt"}, {".2.in", "data of 02.txt"}}));

  const ProcessResult undo = run_process(RENUMBER_EXECUTABLE, {"--undo"}, data, "");
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(folder_entries(data), before);
}

// Takes the append-only flag off a folder again however the test ends, so
// that it can be removed.
class AppendOnly {
 public:
  explicit AppendOnly(fs::path folder) : folder_(std::move(folder)) {
    set_ = run_process(find_tool("chattr"), {"+a", folder_.string()}, "/", "").status == 0;
  }
  ~AppendOnly() {
    if (set_) run_process(find_tool("chattr"), {"-a", folder_.string()}, "/", "");
  }
  AppendOnly(const AppendOnly&) = delete;
  AppendOnly& operator=(const AppendOnly&) = delete;

  bool set() const { return set_; }

 private:
  fs::path folder_;
  bool set_ = false;
};

// bindfs over an append-only folder offers links but refuses to remove a
// name: each file that gets its new name keeps its old one too, and its
// message says so, where a taken name is refused before anything is linked.
// A folder of overlayfs's lower layer is copied up, born anew with its inode
// number kept, by the run's first rename: still the run's folder to --undo.
TEST(OverlayFolder, UndoTakesBackARunInAFolderOfTheLowerLayer) {
  Mount m;
  const FileSystem overlay = {"overlay", {kMount, kUmount}, 0, nullptr};
  std::string reason = unavailable(overlay);
  if (!reason.empty()) GTEST_SKIP() << reason;
  const fs::path lower = m.folder("lower");
  fs::create_directory(lower / "task");
  for (int i = 1; i <= 2; ++i) write_file(lower / "task" / source(i), "data " + std::to_string(i));
  try {
    m.mount("overlay", "overlay",
            {"-o", "lowerdir=" + lower.string() + ",upperdir=" + m.folder("upper").string() +
                       ",workdir=" + m.folder("work").string()});
  } catch (const Unavailable& e) {
    GTEST_SKIP() << e.what();
  }
  const fs::path task = m.root() / "task";
  const Entries before = folder_entries(task);
  const ProcessResult r = run_process(RENUMBER_EXECUTABLE, {}, task, "1 0 1 2");
  ASSERT_EQ(r.status, 0) << r.err;
  const ProcessResult u = run_process(RENUMBER_EXECUTABLE, {"--undo"}, task, "");
  EXPECT_EQ(u.status, 0) << u.err;
  EXPECT_EQ(folder_entries(task), before);
}

TEST(AppendOnlyFolder, ThroughBindfsEachMessageSaysWhereTheFileStands) {
  const FileSystem* bindfs = nullptr;
  for (const FileSystem& kind : kFileSystems)
    if (std::string(kind.name) == "bindfs") bindfs = &kind;
  ASSERT_NE(bindfs, nullptr);
  const std::string reason = unavailable(*bindfs);
  if (!reason.empty()) GTEST_SKIP() << reason;
  if (find_tool("chattr").empty()) GTEST_SKIP() << "needs chattr (Debian package e2fsprogs)";
  Mount mount;
  const fs::path real = mount.folder("real");
  write_file(real / source(1), "data 1");
  write_file(real / source(2), "data 2");
  write_file(real / target(2), "taken");
  const AppendOnly append_only(real);
  if (!append_only.set())
    GTEST_SKIP() << "the temporary folder's file system takes no append-only flag (chattr +a)";
  mount.serve("bindfs", {"-f", real.string()});

  const ProcessResult run = run_process(RENUMBER_EXECUTABLE, {}, mount.root(), "1 0 1 2\n");
  EXPECT_EQ(run.err,
            "renumber: cannot rename 'subtask1_01.txt' to '.1.in': Operation not permitted; "
            "the file is now under both names, 'subtask1_01.txt' and '.1.in'\n"
            "renumber: cannot rename 'subtask1_02.txt' to '.2.in': File exists\n"
            "renumber: 2 of 2 renames failed\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(folder_entries(real), (Entries{{source(1), "data 1"},
                                           {target(1), "data 1"},
                                           {source(2), "data 2"},
                                           {target(2), "taken"}}));
}

}  // namespace
