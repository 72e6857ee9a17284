#include "platform/no_replace_rename_posix.h"
#include "platform/no_replace_rename.h"

#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;
using Calls = std::vector<std::string>;

// The steps' calls as made, in order, by the stand-ins below.
Calls calls_made;

int system_no_replace_rename(const char* from, const char* to) {
  calls_made.push_back("no-replace rename");
  return system_rename_calls().no_replace_rename(from, to);
}
int system_link(const char* from, const char* to) {
  calls_made.push_back("link");
  return system_rename_calls().link(from, to);
}
int system_unlink(const char* name) {
  calls_made.push_back(std::string("unlink ") + name);
  return system_rename_calls().unlink(name);
}
int system_rename(const char* from, const char* to) {
  calls_made.push_back("rename");
  return system_rename_calls().rename(from, to);
}
template <int Error>
int refused_rename(const char*, const char*) {
  calls_made.push_back("no-replace rename");
  errno = Error;
  return -1;
}
template <int Error>
int refused_link(const char*, const char*) {
  calls_made.push_back("link");
  errno = Error;
  return -1;
}
// Refuses every name, as a sandbox's filter does, or only those of entries
// that exist, as a system does.
int filtered_rename(const char*, const char*) {
  calls_made.push_back("no-replace rename");
  errno = EPERM;
  return -1;
}
int forbidden_rename(const char* from, const char*) {
  calls_made.push_back("no-replace rename");
  errno = *from == '\0' ? ENOENT : EPERM;
  return -1;
}
// Refuses to remove the data file that each case renames, 01.txt, or any
// name.
template <int Error>
int refused_unlink_of_data(const char* name) {
  if (std::string(name) != "01.txt") return system_unlink(name);
  calls_made.push_back(std::string("unlink ") + name);
  errno = Error;
  return -1;
}
template <int Error>
int refused_unlink(const char* name) {
  calls_made.push_back(std::string("unlink ") + name);
  errno = Error;
  return -1;
}

// What a file system offers, and the calls that rename a file to a free name
// there: the first file, and each after it.
struct Offer {
  const char* name;
  RenameCalls calls;
  Calls renaming_a_file;
  Calls renaming_the_next;
};

void PrintTo(const Offer& offer, std::ostream* out) { *out << offer.name; }

const Calls kRename = {"no-replace rename"};
const Calls kLink = {"no-replace rename", "link", "unlink 01.txt"};
const Calls kCheckAndRename = {"no-replace rename", "link", "rename"};

const Offer kOffers[] = {
    {"System", {system_no_replace_rename, system_link, system_unlink, system_rename}, kRename,
     kRename},
    {"NoRenameEINVAL", {refused_rename<EINVAL>, system_link, system_unlink, system_rename}, kLink,
     {"link", "unlink 02.txt"}},
    {"NoRenameENOSYS", {refused_rename<ENOSYS>, system_link, system_unlink, system_rename}, kLink,
     {"link", "unlink 02.txt"}},
    {"NoRenameENOTSUP", {refused_rename<ENOTSUP>, system_link, system_unlink, system_rename},
     kLink, {"link", "unlink 02.txt"}},
    // A sandbox's filter answers EPERM for every name: one more call tells.
    {"NoRenameFiltered", {filtered_rename, system_link, system_unlink, system_rename},
     {"no-replace rename", "no-replace rename", "link", "unlink 01.txt"},
     {"link", "unlink 02.txt"}},
    {"NoLinkEPERM", {refused_rename<EINVAL>, refused_link<EPERM>, system_unlink, system_rename},
     kCheckAndRename, {"link", "rename"}},
    {"NoLinkENOTSUP",
     {refused_rename<EINVAL>, refused_link<ENOTSUP>, system_unlink, system_rename},
     kCheckAndRename, {"link", "rename"}},
    {"NoLinkENOSYS", {refused_rename<EINVAL>, refused_link<ENOSYS>, system_unlink, system_rename},
     kCheckAndRename, {"link", "rename"}},
    {"NoLinkEMLINK", {refused_rename<EINVAL>, refused_link<EMLINK>, system_unlink, system_rename},
     kCheckAndRename, {"link", "rename"}},
};

class RenameSteps : public ::testing::TestWithParam<Offer> {
 protected:
  void SetUp() override { calls_made.clear(); }
  bool rename(const char* from, const char* to) {
    return rename_no_replace_using(calls, from, to, reason);
  }

  RenameCalls calls = GetParam().calls;
  TempFolder folder;
  CurrentFolder inside{folder.path()};
  std::string reason;
};

TEST_P(RenameSteps, RenamesAFileWithTheSafestStepOffered) {
  folder.write("01.txt", "one");
  EXPECT_TRUE(rename("01.txt", ".1.in")) << reason;
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "one"}}));
  EXPECT_EQ(calls_made, GetParam().renaming_a_file);
}

// A file system that has refused the no-replace rename as unsupported is not
// asked for it again.
TEST_P(RenameSteps, AsksNoMoreForARenameRefusedAsUnsupported) {
  folder.write("01.txt", "one");
  folder.write("02.txt", "two");
  ASSERT_TRUE(rename("01.txt", ".1.in")) << reason;
  calls_made.clear();
  EXPECT_TRUE(rename("02.txt", ".2.in")) << reason;
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "one"}, {".2.in", "two"}}));
  EXPECT_EQ(calls_made, GetParam().renaming_the_next);
}

// No folder can be hard-linked, so without the no-replace rename a folder
// is checked for and renamed.
TEST_P(RenameSteps, RenamesAFolderWithWhatItHolds) {
  fs::create_directory(folder.path() / "01.txt");
  folder.write("01.txt/inside", "deep");
  EXPECT_TRUE(rename("01.txt", ".1.in")) << reason;
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "<dir>"}}));
  EXPECT_EQ(read_file(folder.path() / ".1.in" / "inside"), "deep");
}

TEST_P(RenameSteps, NeverReplacesAFileFolderOrDanglingLink) {
  folder.write("01.txt", "source");
  folder.write(".1.in", "kept");
  fs::create_directory(folder.path() / ".2.in");
  fs::create_symlink("nowhere", folder.path() / ".3.in");
  for (const char* target : {".1.in", ".2.in", ".3.in"}) {
    EXPECT_FALSE(rename("01.txt", target)) << target;
    EXPECT_EQ(reason, "File exists");
  }
  EXPECT_EQ(folder.entries(), (Entries{{"01.txt", "source"},
                                       {".1.in", "kept"},
                                       {".2.in", "<dir>"},
                                       {".3.in", "-> nowhere"}}));
  EXPECT_EQ(std::count(calls_made.begin(), calls_made.end(), "rename"), 0)
      << "the replacing rename was tried on a taken name";
}

TEST_P(RenameSteps, RenamesALinkItselfNotWhatItPointsTo) {
  folder.write("data", "d");
  fs::create_symlink("data", folder.path() / "01.txt");
  EXPECT_TRUE(rename("01.txt", ".1.in")) << reason;
  EXPECT_EQ(folder.entries(), (Entries{{"data", "d"}, {".1.in", "-> data"}}));
}

TEST_P(RenameSteps, ReportsAMissingSource) {
  EXPECT_FALSE(rename("01.txt", ".1.in"));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_EQ(folder.entries(), Entries{});
}

INSTANTIATE_TEST_SUITE_P(NoReplaceRename, RenameSteps, ::testing::ValuesIn(kOffers),
                         [](const ::testing::TestParamInfo<Offer>& param) {
                           return std::string(param.param.name);
                         });

// Any other answer is the reason reported, and no later step is tried.
TEST(NoReplaceRename, ReportsAnyOtherRefusalWithoutTryingTheNextStep) {
  struct Case {
    RenameCalls calls;
    const char* target;
    const char* reason;
    Calls calls_made;
  };
  const Case cases[] = {
      {{refused_rename<EACCES>, system_link, system_unlink, system_rename}, ".1.in",
       "Permission denied", {"no-replace rename"}},
      {{refused_rename<EROFS>, system_link, system_unlink, system_rename}, ".1.in",
       "Read-only file system", {"no-replace rename"}},
      // EPERM for real names only: the system's own refusal.
      {{forbidden_rename, system_link, system_unlink, system_rename}, ".1.in",
       "Operation not permitted", {"no-replace rename", "no-replace rename"}},
      {{refused_rename<EINVAL>, refused_link<EACCES>, system_unlink, system_rename}, ".1.in",
       "Permission denied", {"no-replace rename", "link"}},
      {{refused_rename<EINVAL>, refused_link<ENOSPC>, system_unlink, system_rename}, ".1.in",
       "No space left on device", {"no-replace rename", "link"}},
      // The check itself fails: the target's folder is a file.
      {{refused_rename<EINVAL>, refused_link<EPERM>, system_unlink, system_rename},
       "taken/.1.in", "Not a directory", {"no-replace rename", "link"}},
      // The old name cannot be removed: the new link goes again, and the
      // reason is the removal's, not taken for a file system without links.
      {{refused_rename<EINVAL>, system_link, refused_unlink_of_data<EPERM>, system_rename},
       ".1.in", "Operation not permitted",
       {"no-replace rename", "link", "unlink 01.txt", "unlink .1.in"}},
      {{refused_rename<EINVAL>, system_link, refused_unlink_of_data<EBUSY>, system_rename},
       ".1.in", "Device or resource busy",
       {"no-replace rename", "link", "unlink 01.txt", "unlink .1.in"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TempFolder folder;
    const CurrentFolder inside(folder.path());
    folder.write("01.txt", "one");
    folder.write("taken", "kept");
    calls_made.clear();
    RenameCalls calls = c.calls;
    std::string reason;
    EXPECT_FALSE(rename_no_replace_using(calls, "01.txt", c.target, reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(calls_made, c.calls_made);
    EXPECT_EQ(folder.entries(), (Entries{{"01.txt", "one"}, {"taken", "kept"}}));
  }
}

// Where neither name can be removed again, the message says where the file
// now stands.
TEST(NoReplaceRename, SaysSoWhenTheFileIsLeftUnderBothNames) {
  TempFolder folder;
  const CurrentFolder inside(folder.path());
  folder.write("01.txt", "one");
  calls_made.clear();
  RenameCalls calls{refused_rename<EINVAL>, system_link, refused_unlink<EPERM>, system_rename};
  std::string reason;
  EXPECT_FALSE(rename_no_replace_using(calls, "01.txt", ".1.in", reason));
  EXPECT_EQ(reason,
            "Operation not permitted; the file is now under both names, '01.txt' and '.1.in'");
  EXPECT_EQ(calls_made, (Calls{"no-replace rename", "link", "unlink 01.txt", "unlink .1.in"}));
  EXPECT_EQ(folder.entries(), (Entries{{"01.txt", "one"}, {".1.in", "one"}}));
}

// Renames `from` to `to` with `calls` in a child process, in `folder`, with
// `prepare` run first there; returns how the child ended, as waitpid() has it.
int rename_in_child(const fs::path& folder, RenameCalls calls, void (*prepare)()) {
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(100);
    if (prepare != nullptr) prepare();
    std::string reason;
    _exit(rename_no_replace_using(calls, "01.txt", ".1.in", reason) ? 0 : 101);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

int link_then_signal(const char* from, const char* to) {
  const int result = system_rename_calls().link(from, to);
  raise(SIGUSR1);
  return result;
}

// A fatal signal that the tool does not catch, sent between the link and the
// removal, ends the process only once the file has one name again.
TEST(NoReplaceRename, NoSignalSplitsTheLinkAndTheRemoval) {
  TempFolder folder;
  folder.write("01.txt", "one");
  const int status = rename_in_child(
      folder.path(),
      RenameCalls{refused_rename<EINVAL>, link_then_signal, system_rename_calls().unlink,
                  system_rename_calls().rename},
      nullptr);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1) << status;
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "one"}}));
}

// Has the no-replace rename answered EPERM by a seccomp filter, as in an
// older container runtime's sandbox.
void filter_renameat2() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
    _exit(102);
}

TEST(NoReplaceRename, FallsBackWhereASandboxFiltersTheRename) {
  TempFolder folder;
  folder.write("01.txt", "one");
  const int status = rename_in_child(folder.path(), system_rename_calls(), filter_renameat2);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  if (WEXITSTATUS(status) == 102) GTEST_SKIP() << "this system takes no seccomp filter";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "one"}}));
}

}  // namespace
