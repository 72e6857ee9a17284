// The real record store where a record cannot be written.

#include "record/record_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "record/run_record.h"
#include "support/state_home.h"
#include "support/temp_folder.h"

namespace {

// A record whose first lines cannot be written (no file may grow, here) is
// named as the one that begin() would have made, not as the older latest.
TEST(RealStorePosix, ARecordThatCannotBeWrittenIsNamedAsItsOwn) {
  TempFolder home;
  const OtherStateHome pointed(home.path());
  const std::string file_name = record_file_name("/data/folder");
  const std::string stem = file_name.substr(0, file_name.size() - 7);
  const std::string folder = (home.path() / "renumber").string() + "/";
  std::string reason;
  ASSERT_TRUE(RecordFile(file_name).begin("run 1\n", reason)) << reason;

  RecordFile store(file_name);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit none = before;
  none.rlim_cur = 0;
  void (*const on_too_large)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  const bool begun = store.begin("run 2\n", reason);
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, on_too_large);

  EXPECT_FALSE(begun);
  EXPECT_EQ(store.name(), folder + stem + ".2.record") << reason;
  EXPECT_FALSE(std::filesystem::exists(folder + stem + ".2.record"));
}

}  // namespace
