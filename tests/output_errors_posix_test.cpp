// A run whose standard output cannot be written says so once, goes on
// renaming, and ends with a status that says it did not all go well.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/process.h"
#include "support/temp_folder.h"

namespace {

using Entries = std::map<std::string, std::string>;

TEST(OutputErrors, AreReportedOnceAndTheRenamesGoOn) {
  const struct {
    const char* redirect;
    const char* arguments;
    const char* message;
  } cases[] = {
      {">/dev/full", "", "renumber: write error: No space left on device\n"},
      {">&-", "", "renumber: write error: Bad file descriptor\n"},
      {">/dev/full", "--help", "renumber: write error: No space left on device\n"},
      {">/dev/full", "--version", "renumber: write error: No space left on device\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.redirect) + " " + c.arguments);
    TempFolder folder;
    folder.write("subtask1_01.txt", "one");
    folder.write("subtask1_02.txt", "two");
    const ProcessResult r =
        run_process("/bin/sh", {"-c", std::string("exec \"$0\" ") + c.arguments + " " + c.redirect,
                                RENUMBER_EXECUTABLE},
                    folder.path(), "1 0 1 2\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.message);
    const bool renames = *c.arguments == '\0';
    EXPECT_EQ(folder.entries(), renames ? (Entries{{".1.in", "one"}, {".2.in", "two"}})
                                        : (Entries{{"subtask1_01.txt", "one"}, {"subtask1_02.txt", "two"}}));
  }
}

}  // namespace
