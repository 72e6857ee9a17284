#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "support/child_process_posix.h"
#include "support/temp_folder.h"

namespace {

// Under qemu-user a preload is for the emulated program's own loader: handed
// to it through qemu, it stays away from the host's programs in between (the
// script that starts qemu, setpriv), whose loader would refuse a library of
// another processor, and say so on standard error.
std::string child_entry(const std::string& entry) {
#ifdef RENUMBER_UNDER_QEMU
  if (entry.rfind("LD_PRELOAD=", 0) == 0) return "QEMU_SET_ENV=" + entry;
#endif
  return entry;
}

// Drops the line that qemu-user adds to the emulated program's standard error
// when a signal that dumps core ends it (even where no core may be written):
// the report of the emulator, after the program has ended.
void drop_emulator_line(std::string& err) {
#ifdef RENUMBER_UNDER_QEMU
  const std::string lead = "qemu: uncaught target signal ";
  const std::size_t at = err.rfind(lead);
  if (at != std::string::npos && (at == 0 || err[at - 1] == '\n') &&
      err.find('\n', at) == err.size() - 1)
    err.erase(at);
#else
  (void)err;
#endif
}

}  // namespace

// The streams go through files in a folder of their own, so a large output
// cannot block the child and the data folder holds only the data.
ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder, const std::string& input,
                           const std::vector<std::string>& environment, bool hold_input) {
  streams_.write("in", input);
  const std::string in = (streams_.path() / "in").string();
  const std::string out = (streams_.path() / "out").string();
  const std::string err = (streams_.path() / "err").string();
  const std::string exe = program.string();
  const std::string dir = folder.string();
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> entries;
  for (const std::string& entry : environment) entries.push_back(child_entry(entry));

  int pipe_ends[2] = {-1, -1};
  if (hold_input && (pipe(pipe_ends) != 0 || fcntl(pipe_ends[1], F_SETFD, FD_CLOEXEC) != 0))
    throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    for (const std::string& entry : entries) putenv(const_cast<char*>(entry.c_str()));
    if (hold_input) close(pipe_ends[1]);
    const int in_fd = hold_input ? pipe_ends[0] : open(in.c_str(), O_RDONLY);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 ||
        dup2(err_fd, 2) < 0 || chdir(dir.c_str()) != 0)
      _exit(127);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  if (hold_input) {
    close(pipe_ends[0]);
    input_ = pipe_ends[1];
    if (write(input_, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
      throw std::runtime_error("cannot write the child's input");
  }
}

ChildProcess::~ChildProcess() {
  if (input_ >= 0) close(input_);
}

void ChildProcess::give(const std::string& more) {
  if (input_ < 0 || write(input_, more.data(), more.size()) != static_cast<ssize_t>(more.size()))
    throw std::runtime_error("cannot write the child's input");
}

std::string ChildProcess::out() const { return read_file(streams_.path() / "out"); }

std::string ChildProcess::err() const { return read_file(streams_.path() / "err"); }

void ChildProcess::send(int signal_number) const { kill(pid_, signal_number); }

ProcessResult ChildProcess::wait() {
  if (input_ >= 0) close(input_);
  input_ = -1;
  if (!ended_ && waitpid(pid_, &wait_status_, 0) != pid_)
    throw std::runtime_error("waitpid failed");
  ended_ = true;
  ProcessResult result;
  result.out = read_file(streams_.path() / "out");
  result.err = read_file(streams_.path() / "err");
  result.status = WIFEXITED(wait_status_) ? WEXITSTATUS(wait_status_) : -1;
  result.signal = WIFSIGNALED(wait_status_) ? WTERMSIG(wait_status_) : 0;
  if (result.signal != 0) drop_emulator_line(result.err);
  return result;
}

bool ChildProcess::ends_within(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!ended_) {
    const pid_t ended = waitpid(pid_, &wait_status_, WNOHANG);
    if (ended < 0) throw std::runtime_error("waitpid failed");
    ended_ = ended == pid_;
    if (!ended_ && std::chrono::steady_clock::now() >= deadline) return false;
    if (!ended_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

ProcessResult run_process(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& folder, const std::string& input) {
  return ChildProcess(program, arguments, folder, input).wait();
}

std::filesystem::path command_interpreter() { return {}; }

const char* console_line_end() { return "\n"; }
