// The system's reason in a message is in the system's language: a console
// shows it as the system wrote it, whatever the console's code page, and a
// pipe gets it in UTF-8. Under wine the build runs these in a French locale,
// inside a pseudo-terminal that gives wine a console.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/child_process_win32.h"
#include "support/console_keys_win32.h"
#include "support/data_names.h"
#include "support/temp_folder.h"

namespace {

// The system's text for `error`, as a message quotes it: without the line
// break and the final period.
std::wstring system_text(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring result(text != nullptr ? text : L"", length);
  if (text != nullptr) LocalFree(text);
  while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' ||
                             result.back() == L' ' || result.back() == L'.'))
    result.pop_back();
  return result;
}

// A run whose one rename fails because its target exists, reported with the
// system's text for ERROR_ALREADY_EXISTS, in the system's language.
class LocalisedReason : public ::testing::Test {
 protected:
  void SetUp() override {
    reason_ = system_text(ERROR_ALREADY_EXISTS);
    bool plain = true;
    for (const wchar_t c : reason_) plain = plain && c < 0x80;
    if (plain)
      GTEST_SKIP() << "the system's text here, \"" << utf8(reason_)
                   << "\", is plain ASCII and shows the same in any code page; the build "
                      "runs this test in fr_FR.UTF-8";
    folder_.write(source(1), "data 1");
    folder_.write(target(1), "kept");
  }

  // Runs the tool with `err` as its standard error, and waits for it.
  void run(HANDLE err) {
    write_file(streams_.path() / "in", "1 0 1 1\n");
    HANDLE in = inheritable_file(streams_.path() / "in", GENERIC_READ, OPEN_EXISTING);
    HANDLE out = inheritable_file(streams_.path() / "out", GENERIC_WRITE, CREATE_ALWAYS);
    const PROCESS_INFORMATION process =
        start_process(RENUMBER_EXECUTABLE, {}, folder_.path(), in, out, err);
    CloseHandle(in);
    CloseHandle(out);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 1u);
  }

  std::wstring message() const {
    const std::string names = "renumber: cannot rename '" + source(1) + "' to '" + target(1) + "': ";
    return std::wstring(names.begin(), names.end()) + reason_;
  }

  std::wstring reason_;
  TempFolder folder_;
  TempFolder streams_;
};

TEST_F(LocalisedReason, AConsoleShowsTheSystemsText) {
  const ConsoleHandles console = open_console();
  if (console.input == nullptr) GTEST_SKIP() << "needs a console to write to";
  run(console.screen);
  const std::wstring screen = screen_text(console.screen);
  CloseHandle(console.input);
  CloseHandle(console.screen);
  EXPECT_NE(screen.find(message()), std::wstring::npos)
      << "expected: " << utf8(message()) << "\nthe screen:\n"
      << utf8(screen);
}

TEST_F(LocalisedReason, APipeGetsUtf8) {
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, &attributes, 0));
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  // The two lines fit in the pipe: the run never waits for them to be read.
  run(write_end);
  CloseHandle(write_end);
  std::string err;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(read_end, chunk, sizeof chunk, &got, nullptr) && got > 0) err.append(chunk, got);
  CloseHandle(read_end);
  EXPECT_EQ(err, utf8(message()) + "\r\nrenumber: 1 of 1 renames failed\r\n");
}

}  // namespace
