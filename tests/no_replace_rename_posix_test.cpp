#include "platform/no_replace_rename_posix.h"
#include "platform/no_replace_rename.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "support/temp_folder.h"

namespace {

using Entries = std::map<std::string, std::string>;

int refused_with_einval(const char*, const char*) {
  errno = EINVAL;
  return -1;
}
int refused_with_enosys(const char*, const char*) {
  errno = ENOSYS;
  return -1;
}

// nullptr stands for the system's own call.
bool rename_with(NativeRename native, const char* from, const char* to, std::string& reason) {
  return native == nullptr ? rename_no_replace(from, to, reason)
                           : rename_no_replace_using(native, from, to, reason);
}

class FallbackTest : public ::testing::TestWithParam<NativeRename> {
 protected:
  TempFolder folder;
  CurrentFolder inside{folder.path()};
  std::string reason;
};

TEST_P(FallbackTest, RenamesWhenTheTargetIsFree) {
  folder.write("01.txt", "one");
  EXPECT_TRUE(rename_with(GetParam(), "01.txt", ".1.in", reason)) << reason;
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "one"}}));
}

TEST_P(FallbackTest, NeverReplacesAFileFolderOrDanglingLink) {
  folder.write("01.txt", "source");
  folder.write(".1.in", "kept");
  std::filesystem::create_directory(folder.path() / ".2.in");
  std::filesystem::create_symlink("nowhere", folder.path() / ".3.in");
  for (const char* target : {".1.in", ".2.in", ".3.in"}) {
    EXPECT_FALSE(rename_with(GetParam(), "01.txt", target, reason)) << target;
    EXPECT_EQ(reason, "File exists");
  }
  EXPECT_EQ(folder.entries(), (Entries{{"01.txt", "source"},
                                       {".1.in", "kept"},
                                       {".2.in", "<dir>"},
                                       {".3.in", "-> nowhere"}}));
}

TEST_P(FallbackTest, RenamesALinkItselfNotWhatItPointsTo) {
  folder.write("data", "d");
  std::filesystem::create_symlink("data", folder.path() / "01.txt");
  EXPECT_TRUE(rename_with(GetParam(), "01.txt", ".1.in", reason)) << reason;
  EXPECT_EQ(folder.entries(), (Entries{{"data", "d"}, {".1.in", "-> data"}}));
}

TEST_P(FallbackTest, ReportsAMissingSource) {
  EXPECT_FALSE(rename_with(GetParam(), "01.txt", ".1.in", reason));
  EXPECT_EQ(reason, "No such file or directory");
}

// The system's own call first, then the fallback it takes when refused.
INSTANTIATE_TEST_SUITE_P(NoReplaceRename, FallbackTest,
                         ::testing::Values(nullptr, &refused_with_einval, &refused_with_enosys),
                         [](const ::testing::TestParamInfo<NativeRename>& param) {
                           return param.param == nullptr                 ? "System"
                                  : param.param == &refused_with_einval ? "RefusedWithEINVAL"
                                                                         : "RefusedWithENOSYS";
                         });

}  // namespace
