// Answers left in a pipe that its writer keeps open, and in a file that a
// command after the run reads on: the run looks only at what is there, and
// takes nothing of a file.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/child_process_posix.h"
#include "support/end_to_end.h"

namespace {

TEST(LeftAnswersInAPipe, AreCountedWithoutWaitingForTheWriterToClose) {
  const struct {
    const char* input;
    std::string err;
  } cases[] = {
      {"0 0 2 0 0\n", ""},
      {"0 0 2 0 0 7 8\n", "renumber: warning: 2 answers were left unread; the first is '7'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    TempFolder folder;
    folder.write("01.txt", "one");
    folder.write("02.txt", "two");
    ChildProcess run(RENUMBER_EXECUTABLE, {}, folder.path(), c.input, {}, true);
    const bool ended = run.ends_within(std::chrono::seconds(10));
    EXPECT_TRUE(ended) << "the run waited for more input";
    const ProcessResult r = run.wait();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(folder.entries().count(".2.in"), 1u);
  }
}

TEST(LeftAnswersInAFile, StayThereForTheCommandAfterTheRun) {
  TempFolder folder;
  folder.write("01.txt", "one");
  const std::string script = std::string("'") + RENUMBER_EXECUTABLE + "' >/dev/null; cat";
  const ProcessResult r =
      run_process("/bin/sh", {"-c", script}, folder.path(), "0 0 1 0 0\nfor cat\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "for cat\n");
  EXPECT_EQ(r.err, "renumber: warning: 2 answers were left unread; the first is 'for'\n");
}

}  // namespace
