// A run whose standard input cannot be read says so with the system's
// reason, instead of taking it for the end of the input.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "support/temp_folder.h"

namespace {

using Entries = std::map<std::string, std::string>;

// Standard input a pipe set non-blocking, holding `input` and held open, so
// that a read past `input` finds nothing yet (EAGAIN) rather than the end.
TEST(InputErrors, ANonBlockingInputWithNothingYetIsAReadError) {
  TempFolder folder;
  folder.write("01.txt", "one");
  folder.write("subtask1_01.txt", "sub");
  TempFolder streams;
  const std::string out = (streams.path() / "out").string();
  const std::string err = (streams.path() / "err").string();
  const std::string input = "0 0 1 ";  // the flat pass, then no mode for the subtasks

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
  ASSERT_EQ(write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  const pid_t child = fork();
  if (child == 0) {
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out_fd < 0 || err_fd < 0 || dup2(ends[0], 0) < 0 || dup2(out_fd, 1) < 0 ||
        dup2(err_fd, 2) < 0 || chdir(folder.path().c_str()) != 0)
      _exit(127);
    execl(RENUMBER_EXECUTABLE, RENUMBER_EXECUTABLE, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  close(ends[1]);

  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_EQ(read_file(err),
            "renumber: cannot read the answers: Resource temporarily unavailable; 1 rename was "
            "done, 0 failed\n");
  EXPECT_EQ(read_file(out), "input MODE1 ( 0 = not subtask, 1 = subtask ) : "
                            "input mode( 0 = in, 1 = out ) : num of data : "
                            "input mode( 0 = in, 1 = out ) : ");
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "one"}, {"subtask1_01.txt", "sub"}}));
}

}  // namespace
