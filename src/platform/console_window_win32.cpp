#include "platform/console_window.h"

#include <windows.h>

#include <cstdio>

bool takes_slash_help() { return true; }

unsigned console_processes() {
  // With room for one entry, the count comes back whole all the same.
  DWORD first_process = 0;
  return GetConsoleProcessList(&first_process, 1);
}

bool input_is_console() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD input_mode = 0;
  return input != nullptr && input != INVALID_HANDLE_VALUE &&
         GetConsoleMode(input, &input_mode) != 0;
}

void wait_for_enter() {
  std::fflush(stdout);
  std::fflush(stderr);
  // Straight to the console, so that a redirected standard output stays
  // free of it.
  const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  static const wchar_t kPrompt[] = L"Press Enter to close.";
  DWORD written = 0;
  WriteConsoleW(console, kPrompt, static_cast<DWORD>(sizeof kPrompt / sizeof kPrompt[0] - 1),
                &written, nullptr);
  CloseHandle(console);

  // Keys pressed while the files were renamed must not close the window.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  FlushConsoleInputBuffer(input);
  wchar_t line[64];
  DWORD read = 0;
  while (ReadConsoleW(input, line, static_cast<DWORD>(sizeof line / sizeof line[0]), &read,
                      nullptr) != 0 &&
         read > 0) {
    if (line[read - 1] == L'\n' || line[read - 1] == L'\r') break;
  }
}
