#include "platform/line_writer_posix.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace {

// What reached `fd`, one string per write: a packet socket keeps them apart.
std::vector<std::string> writes_on(int fd) {
  std::vector<std::string> writes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got <= 0) break;
    writes.emplace_back(buffer, static_cast<std::size_t>(got));
  }
  return writes;
}

// A message is put together piece by piece and flushed after each piece, as
// the run's messages are; runs that share one log must still see it whole.
TEST(LineWriter, HandsOnEachLineInOneWrite) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  {
    LineWriter writer(ends[0]);
    std::ostream out(&writer);
    out.setf(std::ios::unitbuf);
    out << "renumber: cannot rename '" << "02.txt" << "' to '" << ".2.in" << "': " << "File exists"
        << '\n';
    out << "renumber: " << 1 << " of " << 3 << " renames failed\nrenumber: left " << "open";
    EXPECT_EQ(writes_on(ends[1]),
              (std::vector<std::string>{"renumber: cannot rename '02.txt' to '.2.in': File exists\n",
                                        "renumber: 1 of 3 renames failed\n"}));
  }
  EXPECT_EQ(writes_on(ends[1]), std::vector<std::string>{"renumber: left open"});
  close(ends[0]);
  close(ends[1]);
}

// The run's own messages, each a line of its own in one write.
TEST(LineWriter, EachMessageOfARunReachesStandardErrorWhole) {
  TempFolder folder;
  folder.write("01.txt", "data");
  int ends[2];
  int input[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  ASSERT_EQ(pipe(input), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (chdir(folder.path().c_str()) != 0 || null < 0) _exit(127);
    dup2(input[0], STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(ends[0], STDERR_FILENO);
    execl(RENUMBER_EXECUTABLE, RENUMBER_EXECUTABLE, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(ends[0]);
  const std::string answers = "0 0 3 0 0\n";
  ASSERT_EQ(write(input[1], answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
  close(input[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::vector<std::string> writes = writes_on(ends[1]);
  close(ends[1]);
  ASSERT_GE(writes.size(), 3u);
  for (const std::string& piece : writes) {
    EXPECT_EQ(piece.rfind("renumber: ", 0), 0u) << piece;
    EXPECT_EQ(piece.find('\n'), piece.size() - 1) << piece;
  }
}

}  // namespace
