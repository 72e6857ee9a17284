// Ctrl-C at the console that a run shares: the rename in hand finishes, none
// after it starts, one line says how far the run got, and it ends as a
// console program ended by Ctrl-C does. Needs a console of its own; under
// wine the build runs it inside a pseudo-terminal, which gives wine one.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/child_process_win32.h"
#include "support/data_names.h"
#include "support/temp_folder.h"

namespace {

constexpr int kFiles = 3000;
constexpr DWORD kControlCExit = 0xC000013AU;

TEST(ConsoleInterrupt, CtrlCStopsAfterTheRenameInHand) {
  if (GetConsoleWindow() == nullptr &&
      GetFileType(GetStdHandle(STD_INPUT_HANDLE)) != FILE_TYPE_CHAR)
    GTEST_SKIP() << "needs a console to send Ctrl-C through";

  TempFolder folder;
  TempFolder streams;
  for (int i = 1; i <= kFiles; ++i) folder.write(source(i), "data " + std::to_string(i));

  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
  HANDLE input_read = nullptr;
  HANDLE input_write = nullptr;
  ASSERT_TRUE(CreatePipe(&input_read, &input_write, &attributes, 0));
  SetHandleInformation(input_write, HANDLE_FLAG_INHERIT, 0);
  HANDLE out = inheritable_file(streams.path() / "out", GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = inheritable_file(streams.path() / "err", GENERIC_WRITE, CREATE_ALWAYS);
  const PROCESS_INFORMATION process =
      start_process(RENUMBER_EXECUTABLE, {}, folder.path(), input_read, out, err);
  CloseHandle(input_read);
  CloseHandle(out);
  CloseHandle(err);
  const std::string answers = "1 0 1 " + std::to_string(kFiles) + "\n";
  DWORD written = 0;
  WriteFile(input_write, answers.data(), static_cast<DWORD>(answers.size()), &written, nullptr);

  // Once the renames are under way, Ctrl-C reaches every process of the
  // console; this one lets it pass.
  for (int i = 0; i < 2000 && read_file(streams.path() / "out").find(".10.in") == std::string::npos;
       ++i)
    Sleep(5);
  SetConsoleCtrlHandler(nullptr, TRUE);
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
  SetConsoleCtrlHandler(nullptr, FALSE);
  CloseHandle(input_write);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  EXPECT_EQ(code, kControlCExit);
  const std::string message = read_file(streams.path() / "err");
  const std::string lead = "renumber: interrupted after ";
  ASSERT_EQ(message.rfind(lead, 0), 0u) << message;
  const int done = std::stoi(message.substr(lead.size()));
  ASSERT_GT(done, 0);
  ASSERT_LT(done, kFiles) << "the run ended before the interruption";
  EXPECT_EQ(message, lead + std::to_string(done) + " of " + std::to_string(kFiles) +
                         " renames; the last was '" + source(done) + "' to '" + target(done) +
                         "'\r\n");
  const auto entries = folder.entries();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kFiles));
  for (int i = 1; i <= kFiles; ++i) {
    const std::string now = i <= done ? target(i) : source(i);
    ASSERT_EQ(entries.count(now), 1u) << now;
    EXPECT_EQ(entries.at(now), "data " + std::to_string(i));
  }
}

}  // namespace
