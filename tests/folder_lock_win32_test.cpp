// One run at a time in a folder, on Windows: while a real run waits at its
// first prompt, a second real run or undo there is refused at once and
// changes nothing; a dry run goes ahead; once the holder is ended outright,
// the next run goes ahead.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "support/child_process_win32.h"
#include "support/end_to_end.h"
#include "support/process.h"
#include "support/state_home.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kBusy =
    "renumber: another run of renumber is working in this folder; nothing was renamed";

// A real run at its first prompt, its input a pipe kept open.
class Holder {
 public:
  explicit Holder(const fs::path& folder) {
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
    HANDLE input_read = nullptr;
    if (!CreatePipe(&input_read, &input_, &attributes, 0)) return;
    SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    HANDLE out = inheritable_file(streams_.path() / "out", GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = inheritable_file(streams_.path() / "err", GENERIC_WRITE, CREATE_ALWAYS);
    process_ = start_process(RENUMBER_EXECUTABLE, {}, folder, input_read, out, err);
    CloseHandle(input_read);
    CloseHandle(out);
    CloseHandle(err);
    for (int i = 0; i < 3000 && !waiting(); ++i) Sleep(10);
  }
  ~Holder() {
    end();
    if (input_ != nullptr) CloseHandle(input_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  bool waiting() const { return read_file(streams_.path() / "out") == kMode1; }

  /// Ends it outright, as the task manager does.
  void end() {
    if (process_.hProcess == nullptr) return;
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, INFINITE);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
  }

 private:
  TempFolder streams_;
  HANDLE input_ = nullptr;
  PROCESS_INFORMATION process_{};
};

TEST(SecondRun, IsRefusedWhileAnotherHoldsTheFolder) {
  const TempFolder state;
  const OtherStateHome home(state.path());  // for the record of the last run
  TempFolder folder;
  folder.write("subtask1_01.txt", "data 1");
  folder.write("subtask1_02.txt", "data 2");
  fs::create_directory(folder.path() / "side");
  const Entries before = folder.entries();
  Holder holder(folder.path());
  ASSERT_TRUE(holder.waiting());

  // A path through ".." reaches the same folder.
  for (const fs::path& path : {folder.path(), folder.path() / "side" / ".."}) {
    SCOPED_TRACE(path.string());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--undo"}}) {
      const ProcessResult r = run_process(RENUMBER_EXECUTABLE, arguments, path, "1 0 1 2\n");
      EXPECT_EQ(r.status, 7);
      EXPECT_EQ(r.out, "");
      expect_errors(r.err, {kBusy});
    }
    const ProcessResult dry = run_process(RENUMBER_EXECUTABLE, {"-n"}, path, "1 0 1 2\n");
    EXPECT_EQ(dry.status, 0) << dry.err;
  }
  EXPECT_EQ(folder.entries(), before);

  holder.end();
  const ProcessResult next = run_process(RENUMBER_EXECUTABLE, {}, folder.path(), "1 0 1 2\n");
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(folder.entries(),
            (Entries{{".1.in", "data 1"}, {".2.in", "data 2"}, {"side", "<dir>"}}));
}

}  // namespace
