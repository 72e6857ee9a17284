#ifndef RENUMBER_TESTS_SUPPORT_CHILD_PROCESS_POSIX_H_
#define RENUMBER_TESTS_SUPPORT_CHILD_PROCESS_POSIX_H_

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/temp_folder.h"

/// A started child process, for tests that interrupt it or change what it
/// finds in its environment.
class ChildProcess {
 public:
  /// Starts `program` as run_process() does, with the "NAME=value" entries
  /// of `environment` added to its environment. With `hold_input` set, its
  /// standard input is a pipe that stays open after `input`, until wait().
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const std::string& input,
               const std::vector<std::string>& environment = {}, bool hold_input = false);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void send(int signal_number) const;

  /// Writes `more` to its standard input, held open (see `hold_input`).
  void give(const std::string& more);

  pid_t pid() const { return pid_; }

  /// What it has written to standard output so far.
  std::string out() const;

  /// What it has written to standard error so far.
  std::string err() const;

  /// Waits for the end; `status` is -1 when a signal ended it.
  ProcessResult wait();

  /// Whether it ends within `limit`; once it has, wait() returns at once.
  bool ends_within(std::chrono::milliseconds limit);

 private:
  TempFolder streams_;  // the files behind its standard streams
  pid_t pid_;
  int input_ = -1;  // the write end of its input, while held
  bool ended_ = false;
  int wait_status_ = 0;
};

#endif  // RENUMBER_TESTS_SUPPORT_CHILD_PROCESS_POSIX_H_
