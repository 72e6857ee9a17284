// Ctrl-C at a real console: in the middle of the renames, the rename in hand
// (its line shown) finishes, none after it starts, one line says how far the run got, and it
// ends as a console program ended by Ctrl-C does; in a window of its own the
// line stays until Enter; at a question the run ends at once. Needs a console
// of its own; under wine the build runs it inside a pseudo-terminal, which
// gives wine one.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/child_process_win32.h"
#include "support/console_keys_win32.h"
#include "support/data_names.h"
#include "support/temp_folder.h"

namespace {

constexpr int kFiles = 3000;
constexpr DWORD kControlCExit = 0xC000013AU;
const std::wstring kPressEnter = L"Press Enter to close.";

// Lets a Ctrl-C sent to the console pass this process by. It stays in
// place: the event comes on a thread of its own, which may start only after
// the run has ended.
BOOL WINAPI let_pass(DWORD) { return TRUE; }

// Waits until the run has echoed `text` on standard output, the file `out`.
bool wait_for_output(const std::filesystem::path& out, const std::string& text) {
  for (int i = 0; i < 2000; ++i) {
    if (read_file(out).find(text) != std::string::npos) return true;
    Sleep(5);
  }
  return false;
}

// Blanks the screen buffer `screen`, so that all it shows is what comes next.
void clear_screen(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(screen, &info)) return;
  DWORD written = 0;
  FillConsoleOutputCharacterW(
      screen, L' ', static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y),
      COORD{0, 0}, &written);
  SetConsoleCursorPosition(screen, COORD{0, 0});
}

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
  SetConsoleCtrlHandler(let_pass, TRUE);
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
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
  // The last rename shown is the last one made, though the Ctrl-C may come
  // while its line is written.
  const std::string shown = read_file(streams.path() / "out");
  const std::size_t last = shown.rfind("ren ");
  ASSERT_NE(last, std::string::npos) << shown;
  EXPECT_EQ(shown.substr(last), "ren " + source(done) + " " + target(done) + "\r\n");
  const auto entries = folder.entries();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kFiles));
  for (int i = 1; i <= kFiles; ++i) {
    const std::string now = i <= done ? target(i) : source(i);
    ASSERT_EQ(entries.count(now), 1u) << now;
    EXPECT_EQ(entries.at(now), "data " + std::to_string(i));
  }
}

// With its lines on the console, a run spends much of each rename writing
// its line, so that a Ctrl-C often comes during an echo: the rename shown is
// made all the same, and none after it.
TEST(ConsoleInterrupt, CtrlCDuringAnEchoOnTheConsoleWaitsForItsRename) {
  const ConsoleHandles console = open_console();
  if (console.input == nullptr) GTEST_SKIP() << "needs a console to send Ctrl-C through";

  TempFolder folder;
  TempFolder streams;
  for (int i = 1; i <= kFiles; ++i) folder.write(source(i), "data " + std::to_string(i));
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
  HANDLE input_read = nullptr;
  HANDLE input_write = nullptr;
  ASSERT_TRUE(CreatePipe(&input_read, &input_write, &attributes, 0));
  SetHandleInformation(input_write, HANDLE_FLAG_INHERIT, 0);
  HANDLE err = inheritable_file(streams.path() / "err", GENERIC_WRITE, CREATE_ALWAYS);
  clear_screen(console.screen);
  const PROCESS_INFORMATION process =
      start_process(RENUMBER_EXECUTABLE, {}, folder.path(), input_read, console.screen, err);
  CloseHandle(input_read);
  CloseHandle(err);
  const std::string answers = "1 0 1 " + std::to_string(kFiles) + "\n";
  DWORD written = 0;
  WriteFile(input_write, answers.data(), static_cast<DWORD>(answers.size()), &written, nullptr);
  const bool started = wait_for_screen(console.screen, L".10.in", process.hProcess, 60000);
  SetConsoleCtrlHandler(let_pass, TRUE);
  GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(input_write);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const std::string screen = utf8(screen_text(console.screen));
  CloseHandle(console.input);
  CloseHandle(console.screen);

  ASSERT_TRUE(started) << "the renames did not start";
  ASSERT_TRUE(ended) << "Ctrl-C did not end the run";
  EXPECT_EQ(code, kControlCExit);
  const std::string message = read_file(streams.path() / "err");
  const std::string lead = "renumber: interrupted after ";
  ASSERT_EQ(message.rfind(lead, 0), 0u) << message;
  const int done = std::stoi(message.substr(lead.size()));
  ASSERT_LT(done, kFiles) << "the run ended before the interruption";
  const std::string line = "ren " + source(done) + " " + target(done) + " ";
  const std::size_t last = screen.rfind("ren ");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(screen.substr(last, line.size()), line) << message;
  const auto entries = folder.entries();
  for (int i = 1; i <= kFiles; ++i)
    ASSERT_EQ(entries.count(i <= done ? target(i) : source(i)), 1u) << i;
}

// Started from Explorer, a run has a console window to itself, which closes
// when it ends: an interrupted run too must keep its line on the screen
// until Enter, and only then end as Ctrl-C ends it.
TEST(ConsoleInterrupt, AWindowOfItsOwnKeepsTheLineUntilEnter) {
  const ConsoleHandles console = open_console();
  if (console.input == nullptr) GTEST_SKIP() << "needs a console to send Ctrl-C through";

  TempFolder folder;
  TempFolder streams;
  for (int i = 1; i <= kFiles; ++i) folder.write(source(i), "data " + std::to_string(i));
  HANDLE out = inheritable_file(streams.path() / "out", GENERIC_WRITE, CREATE_ALWAYS);
  const PROCESS_INFORMATION process = start_process(RENUMBER_EXECUTABLE, {}, folder.path(),
                                                    console.input, out, console.screen);
  CloseHandle(out);
  // Alone in the console, the run is as in a window opened for it; the keys
  // still reach the console through the handles kept.
  ASSERT_TRUE(FreeConsole());
  type_keys(console.input, L"1 0 1 " + std::to_wstring(kFiles) + L"\r");
  const bool started = wait_for_output(streams.path() / "out", ".10.in");
  // Pressed twice, as a user in a hurry does: the second must not cut the
  // ending run short.
  type_keys(console.input, L"\x03\x03");
  const bool prompted = wait_for_screen(console.screen, kPressEnter, process.hProcess, 60000);
  const bool waited = WaitForSingleObject(process.hProcess, 500) == WAIT_TIMEOUT;
  const std::wstring screen = screen_text(console.screen);
  // Back in the console, for any test after this one; the run is reading
  // Enter by now and no longer counts who shares it.
  AttachConsole(process.dwProcessId);
  type_keys(console.input, L"\r");
  const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process.hProcess, 1);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(console.input);
  CloseHandle(console.screen);

  ASSERT_TRUE(started) << "the renames did not start";
  EXPECT_TRUE(prompted) << "no prompt; the screen:\n" << utf8(screen);
  EXPECT_TRUE(waited) << "the run ended without waiting for Enter";
  EXPECT_TRUE(ended) << "Enter did not end the run";
  const std::size_t line = screen.find(L"renumber: interrupted after ");
  ASSERT_NE(line, std::wstring::npos) << utf8(screen);
  EXPECT_LT(line, screen.find(kPressEnter)) << utf8(screen);
  EXPECT_EQ(code, kControlCExit);
}

// At a question nothing is under way: Ctrl-C ends the run at once, with the
// status of a console program ended by Ctrl-C, saying nothing and renaming
// nothing. (On Windows the read of the answer may be cut short before the
// run ends; the test runs under wine, where it is not.)
TEST(ConsoleInterrupt, CtrlCAtAQuestionEndsTheRunAtOnce) {
  const ConsoleHandles console = open_console();
  if (console.input == nullptr) GTEST_SKIP() << "needs a console to send Ctrl-C through";

  TempFolder folder;
  TempFolder streams;
  folder.write(source(1), "data 1");
  HANDLE out = inheritable_file(streams.path() / "out", GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = inheritable_file(streams.path() / "err", GENERIC_WRITE, CREATE_ALWAYS);
  const PROCESS_INFORMATION process =
      start_process(RENUMBER_EXECUTABLE, {}, folder.path(), console.input, out, err);
  CloseHandle(out);
  CloseHandle(err);
  SetConsoleCtrlHandler(let_pass, TRUE);
  const bool asked = wait_for_output(streams.path() / "out", "input MODE1");
  type_keys(console.input, L"1 0\x03");
  const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process.hProcess, 1);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(console.input);
  CloseHandle(console.screen);

  ASSERT_TRUE(asked) << "no question was asked";
  ASSERT_TRUE(ended) << "Ctrl-C did not end the run";
  EXPECT_EQ(code, kControlCExit);
  EXPECT_EQ(read_file(streams.path() / "err"), "");
  const auto entries = folder.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.count(source(1)), 1u);
}

}  // namespace
