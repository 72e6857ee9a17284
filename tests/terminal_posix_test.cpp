// Runs at a real terminal, a pseudo-terminal whose screen the test reads and
// on which it types as a user would: a message never continues a prompt's
// line, and a line the user typed is not ended twice.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/prompts.h"
#include "support/temp_folder.h"

namespace {

const std::string kInvalidX =
    "renumber: invalid answer 'x': expected a whole number from -2147483648 to 2147483647\r\n";

// renumber on a fresh pseudo-terminal in `folder`. Its standard input or
// standard error may come from or go to a file instead.
class TerminalSession {
 public:
  TerminalSession(const std::string& folder, const std::string& input_file = "",
                  const std::string& error_file = "") {
    const std::string state = (state_.path()).string();
    pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      setenv("XDG_STATE_HOME", state.c_str(), 1);
      if (chdir(folder.c_str()) != 0) _exit(127);
      if (!input_file.empty()) {
        const int in = open(input_file.c_str(), O_RDONLY);
        if (in < 0 || dup2(in, 0) < 0) _exit(127);
      }
      if (!error_file.empty()) {
        const int err = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || dup2(err, 2) < 0) _exit(127);
      }
      execl(RENUMBER_EXECUTABLE, RENUMBER_EXECUTABLE, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~TerminalSession() {
    if (!ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(terminal_);
  }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  /// Reads the screen until it ends with `text`; false after 10 seconds,
  /// however slowly the tool starts (under an emulator, a busy machine).
  bool shows(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ends_with(text) && std::chrono::steady_clock::now() < deadline) read_some(100);
    return ends_with(text);
  }

  /// Reads the screen until it holds `text` anywhere; false after 10 seconds.
  bool has_shown(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (screen.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline)
      read_some(100);
    return screen.find(text) != std::string::npos;
  }

  /// Types `keys`, whatever the screen shows.
  void type(const std::string& keys) {
    ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  pid_t pid() const { return pid_; }

  /// Waits for `prompt`, then types `keys`.
  void answer(const std::string& prompt, const std::string& keys) {
    ASSERT_TRUE(shows(prompt)) << screen;
    ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  /// Reads the rest of the screen and waits for the end: the exit status,
  /// or 128 + the signal that ended it.
  int end() {
    while (read_some(10000)) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string screen;  // everything shown so far, as the terminal sent it

 private:
  bool ends_with(const std::string& text) const {
    return screen.size() >= text.size() &&
           screen.compare(screen.size() - text.size(), text.size(), text) == 0;
  }

  // False once the far end is closed, or nothing came for `timeout_ms`.
  bool read_some(int timeout_ms) {
    pollfd ready{terminal_, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(terminal_, buffer, sizeof buffer);
    if (got <= 0) return false;  // EIO: every process has closed the terminal
    screen.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  TempFolder state_;  // the tool's state folder, never the real one
  int terminal_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
};

class AtATerminal : public ::testing::Test {
 protected:
  AtATerminal() {
    for (const char* name : {"01.txt", "02.txt", "03.txt"}) folder.write(name, name);
  }
  TempFolder folder;
};

TEST_F(AtATerminal, EndOfInputTypedAtAPromptStartsALineOfItsOwn) {
  TerminalSession run(folder.path().string());
  run.answer(kMode1, "x\n");  // the terminal ends the typed line: no blank line follows
  run.answer(kInvalidX + kMode1, "0\n");
  run.answer(kMode, "0\n");
  run.answer(kNum, "3\n");
  run.answer(kMode, "0\n");
  run.answer(kSubs, "2\n");
  run.answer("1th task's data no : ", "1\n");
  run.answer("2th task's data no : ", "\x04");  // Ctrl-D
  EXPECT_EQ(run.end(), 2);
  const std::string tail =
      "1\r\n2th task's data no : \r\nrenumber: input ended before every question was answered; "
      "3 renames were done, 0 failed\r\n";
  EXPECT_EQ(run.screen.substr(run.screen.size() - std::min(run.screen.size(), tail.size())), tail)
      << run.screen;
  EXPECT_EQ(run.screen.find("\r\n\r\n"), std::string::npos) << run.screen;
}

TEST_F(AtATerminal, CtrlCAtAPromptStartsALineOfItsOwnAndSaysWhatWasRenamed) {
  TerminalSession run(folder.path().string());
  run.answer(kMode1, "0\n");
  run.answer(kMode, "0\n");
  run.answer(kNum, "3\n");
  run.answer(kMode, "\x03");  // Ctrl-C, which the terminal echoes as ^C
  EXPECT_EQ(run.end(), 128 + SIGINT);
  const std::string tail =
      "3\r\n" + kMode +
      "^C\r\nrenumber: interrupted after 3 of 3 renames; the last was '03.txt' to '.3.in'\r\n";
  EXPECT_EQ(run.screen.substr(run.screen.size() - std::min(run.screen.size(), tail.size())), tail)
      << run.screen;
  EXPECT_EQ(folder.entries().count(".3.in"), 1u);
}

// Interrupted during the renames: the terminal echoes a Ctrl-C where its
// cursor stands and drops what output was on its way, so the line that says
// how far the run got starts a line of its own after it; after a signal sent
// by a process the last line shown was ended, and no blank line comes.
TEST(AtATerminalDuringTheRenames, TheInterruptionsLineStartsALineOfItsOwn) {
  constexpr int kFiles = 2000;
  TempFolder folder;
  for (int i = 1; i <= kFiles; ++i) {
    std::string name = std::to_string(i);
    name = "subtask1_" + std::string(name.size() < 2 ? 1 : 0, '0') + name + ".txt";
    folder.write(name, name);
  }
  TempFolder streams;
  streams.write("in", "1 0 1 " + std::to_string(kFiles) + "\n");
  const std::string lead = "renumber: interrupted after ";
  const struct {
    const char* what;
    int signal;
    bool typed;
  } cases[] = {
      {"Ctrl-C typed", SIGINT, true},
      {"SIGINT sent by a process", SIGINT, false},
      {"SIGTERM", SIGTERM, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalSession run(folder.path().string(), (streams.path() / "in").string());
    ASSERT_TRUE(run.has_shown("ren subtask1_10.txt")) << run.screen;
    if (c.typed)
      run.type("\x03");
    else
      kill(run.pid(), c.signal);
    EXPECT_EQ(run.end(), 128 + c.signal);
    const std::size_t at = run.screen.rfind(lead);
    ASSERT_NE(at, std::string::npos) << run.screen.substr(run.screen.size() - 300);
    const std::string before = run.screen.substr(0, at);
    const std::string shown = run.screen.substr(at > 300 ? at - 300 : 0);
    EXPECT_EQ(before.substr(before.size() - 2), "\r\n") << shown;
    EXPECT_NE(before.substr(before.size() - 4), "\r\n\r\n") << shown;
    if (c.typed) {
      EXPECT_NE(before.find("^C"), std::string::npos) << shown;
    }
    // The files are put back for the next case.
    for (const auto& [name, contents] : folder.entries())
      if (name != contents) std::filesystem::rename(folder.path() / name, folder.path() / contents);
  }
}

// A count typed far past the folder is asked about on standard error, and
// the question is on the screen while it waits for the answer: a message's
// line left open was held back until the next line end.
TEST_F(AtATerminal, TheQuestionOfAFarCountIsShownBeforeItsAnswer) {
  TerminalSession run(folder.path().string());
  run.answer(kMode1, "0\n");
  run.answer(kMode, "0\n");
  run.answer(kNum, "1000\n");
  // Without the question on the screen the run would wait for ever.
  ASSERT_NO_FATAL_FAILURE(run.answer(
      "1000\r\nrenumber: the flat set was answered as 1000 files, but 3 of them are there; "
      "type 1000 again to go ahead, or the right count: ",
      "3\n"));
  run.answer("3\r\n" + kMode, "0\n");
  run.answer(kSubs, "0\n");
  EXPECT_EQ(run.end(), 0);
  EXPECT_EQ(folder.entries().count(".3.in"), 1u);
}

// With standard error in a file, the question would wait unseen: the far
// count goes ahead as answered, with its warning, as a piped one does.
TEST_F(AtATerminal, AFarCountGoesAheadWhereStandardErrorIsElsewhere) {
  TempFolder streams;
  const std::string err = (streams.path() / "err").string();
  TerminalSession run(folder.path().string(), "", err);
  run.answer(kMode1, "0\n");
  run.answer(kMode, "0\n");
  run.answer(kNum, "1000\n");
  ASSERT_NO_FATAL_FAILURE(run.answer("1000\r\n" + kMode, "0\n"));
  run.answer(kSubs, "0\n");
  EXPECT_EQ(run.end(), 1);
  EXPECT_EQ(read_file(err),
            "renumber: warning: the flat set was answered as 1000 files, but 04.txt to 1000.txt "
            "are not there\n"
            "renumber: 04.txt to 1000.txt are not there: 997 renames not made\n"
            "renumber: 997 of 1000 renames failed\n");
}

// Answers typed ahead on one line are read after the terminal ended it: the
// prompts they answer stay on one open line, which a message ends.
TEST_F(AtATerminal, AMessageAfterAnswersTypedAheadStartsALineOfItsOwn) {
  TerminalSession run(folder.path().string());
  run.answer(kMode1, "1 0 x\n");
  run.answer(kSubs + "\r\n" + kInvalidX + kSubs, "\x04");
  EXPECT_EQ(run.end(), 2);
  EXPECT_EQ(run.screen, kMode1 + "1 0 x\r\n" + kMode + kSubs + "\r\n" + kInvalidX + kSubs +
                            "\r\nrenumber: input ended before every question was answered; "
                            "nothing was renamed\r\n");
}

// Answers piped in are not echoed: each message starts a line of its own.
TEST_F(AtATerminal, MessagesAfterPipedAnswersStartALineOfTheirOwn) {
  TempFolder streams;
  streams.write("in", "x\n0 0 3 0 2 1\n");
  TerminalSession run(folder.path().string(), (streams.path() / "in").string());
  EXPECT_EQ(run.end(), 2);
  EXPECT_EQ(run.screen, kMode1 + "\r\n" + kInvalidX + kMode1 + kMode + kNum + kMode + kSubs +
                            "1th task's data no : 2th task's data no : \r\n"
                            "renumber: input ended before every question was answered; 3 "
                            "renames were done, 0 failed\r\n");
}

// With standard error elsewhere, neither stream gets a byte more.
TEST_F(AtATerminal, MessagesToAFileGetNoLineEndOfTheirOwn) {
  TempFolder streams;
  const std::string err = (streams.path() / "err").string();
  TerminalSession run(folder.path().string(), "", err);
  run.answer(kMode1, "1\n");
  run.answer(kMode, "0\n");
  run.answer(kSubs, "\x04");
  EXPECT_EQ(run.end(), 2);
  EXPECT_EQ(run.screen, kMode1 + "1\r\n" + kMode + "0\r\n" + kSubs);
  EXPECT_EQ(read_file(err),
            "renumber: input ended before every question was answered; nothing was renamed\n");
}

}  // namespace
