// A folder on a file system that numbers its folders anew at each mount
// (FAT and exFAT, here through FUSE): after a remount another folder may get
// the inode number that the run's folder had. Its records are not the run's:
// an undo there finds nothing, moves none of its files, keeps the run's
// record, and the run's own folder is taken back.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/mount_posix.h"
#include "support/process.h"
#include "support/state_home.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;
using Words = std::vector<std::string>;

struct Kind {
  const char* name;
  std::vector<const char*> tools;  // each with its Debian package after it
  const char* daemon;
  Words (*make)(Mount& mount);  // the file system made: the daemon's arguments to serve it
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

const Kind kKinds[] = {
    {"fat32_fusefat", {"mkfs.fat", "dosfstools", "fusefat", "fusefat"}, "fusefat",
     [](Mount& m) -> Words {
       const fs::path image = m.image(64);  // enough clusters for FAT32
       m.run("mkfs.fat", {"-F", "32", image.string()});
       return {"-f", "-o", "rw+", image.string()};
     }},
    {"exfat_fuse",
     {"mkfs.exfat", "exfatprogs", "mount.exfat-fuse", "exfat-fuse", "losetup", "mount"},
     "mount.exfat-fuse",
     [](Mount& m) -> Words {
       const fs::path image = m.image(16);
       m.run("mkfs.exfat", {image.string()});
       return {"-d", m.loop_device(image)};  // -d: in the foreground
     }},
};

std::string unavailable(const Kind& kind) {
  if (geteuid() != 0) return "needs root, to mount file systems";
  if (!fs::exists("/dev/fuse")) return "needs FUSE: there is no /dev/fuse";
  for (std::size_t i = 0; i + 1 < kind.tools.size(); i += 2)
    if (find_tool(kind.tools[i]).empty())
      return std::string("needs ") + kind.tools[i] + " (Debian package " + kind.tools[i + 1] + ")";
  if (find_tool("umount").empty()) return "needs umount (Debian package mount)";
  return "";
}

ino_t inode_of(const fs::path& entry) {
  struct stat info {};
  EXPECT_EQ(lstat(entry.c_str(), &info), 0) << entry;
  return info.st_ino;
}

class MadeUpFolderNumbers : public ::testing::TestWithParam<Kind> {};

TEST_P(MadeUpFolderNumbers, AnotherFolderGivenTheRunsNumberIsNotTheRunsFolder) {
  const Kind& kind = GetParam();
  if (const std::string reason = unavailable(kind); !reason.empty()) GTEST_SKIP() << reason;
  Mount mount;
  const Words served = kind.make(mount);
  mount.serve(kind.daemon, served);
  const fs::path run_folder = mount.root() / "task";
  const fs::path other = mount.root() / "other";
  fs::create_directory(run_folder);
  fs::create_directory(other);
  for (const char* name : {"01.txt", "02.txt"})
    write_file(run_folder / name, std::string("data of ") + name);
  // Named by hand, or by a run whose record is gone: none of the run's.
  write_file(other / ".1.in", "the other folder's first");
  write_file(other / ".2.in", "the other folder's second");
  const Entries run_start = folder_entries(run_folder);
  const Entries other_start = folder_entries(other);
  TempFolder state;
  const OtherStateHome pointed(state.path());

  const ProcessResult run = run_process(RENUMBER_EXECUTABLE, {}, run_folder, "0 0 2 0 0\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const ino_t number = inode_of(run_folder);
  mount.unmount();
  mount.serve(kind.daemon, served);
  if (inode_of(other) != number)  // looked up first, it gets the first number
    GTEST_SKIP() << kind.name << " gave the other folder a number of its own after the remount";

  const ProcessResult elsewhere = run_process(RENUMBER_EXECUTABLE, {"--undo"}, other, "");
  EXPECT_EQ(elsewhere.err, "renumber: nothing to undo in this folder\n");
  EXPECT_EQ(elsewhere.status, 6);
  EXPECT_EQ(folder_entries(other), other_start);

  const ProcessResult undo = run_process(RENUMBER_EXECUTABLE, {"--undo"}, run_folder, "");
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(folder_entries(run_folder), run_start);
}

INSTANTIATE_TEST_SUITE_P(RemountedSticks, MadeUpFolderNumbers, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& kind) {
                           return std::string(kind.param.name);
                         });

}  // namespace
