/*
 * Reaches a Windows console through its device names, feeds it key events and reads its screen
 * buffer back as text. The handles from open_console are what the other console functions take:
 * type_keys writes to the input, and wait_for_screen polls the screen through screen_text. utf8
 * needs no console and only converts text.
 */
#include "support/console_keys_win32.h"

#include <vector>

ConsoleHandles open_console() {
  // TRUE makes the handles inheritable; without it a child process could not be given them.
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
  const auto open = [&](const wchar_t* name) {
    const HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                                      OPEN_EXISTING, 0, nullptr);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
  };
  ConsoleHandles console{open(L"CONIN$"), open(L"CONOUT$")};
  // Both or neither: if one fails to open, the other is closed, so a caller need test only one.
  if (console.input == nullptr || console.screen == nullptr) {
    if (console.input != nullptr) CloseHandle(console.input);
    if (console.screen != nullptr) CloseHandle(console.screen);
    return {nullptr, nullptr};
  }
  return console;
}

void type_keys(HANDLE input, const std::wstring& keys) {
  for (const wchar_t key : keys) {
    INPUT_RECORD records[2]{};
    for (int i = 0; i < 2; ++i) {
      KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
      records[i].EventType = KEY_EVENT;
      event.bKeyDown = i == 0;
      event.wRepeatCount = 1;
      event.uChar.UnicodeChar = key;
      if (key == L'\r') event.wVirtualKeyCode = VK_RETURN;
      if (key == L'\x03') {
        event.wVirtualKeyCode = 'C';
        event.dwControlKeyState = LEFT_CTRL_PRESSED;
      }
    }
    // Wine's console raises a Ctrl-C event for the key's release too, where
    // a press at a Windows console raises one.
    DWORD written = 0;
    WriteConsoleInputW(input, records, key == L'\x03' ? 1 : 2, &written);
  }
}

std::wstring screen_text(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(screen, &info)) return {};
  // The whole buffer, not just the window on it: 80 columns by 300 rows are 24000 cells.
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  std::vector<wchar_t> text(cells);
  DWORD read = 0;
  if (!ReadConsoleOutputCharacterW(screen, text.data(), cells, COORD{0, 0}, &read)) return {};
  return std::wstring(text.data(), read);
}

bool wait_for_screen(HANDLE screen, const std::wstring& text, HANDLE process, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    if (screen_text(screen).find(text) != std::wstring::npos) return true;
    // The wait on the process is also the 10 ms pause between looks. At the end the screen is read
    // once more, since the text may have come after the last look.
    if (GetTickCount64() >= end || WaitForSingleObject(process, 10) == WAIT_OBJECT_0)
      return screen_text(screen).find(text) != std::wstring::npos;
  }
}

std::string utf8(const std::wstring& text) {
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  // The first call only measures. It gives 0 for empty text, which leaves the result empty.
  std::string result(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &result[0], size, nullptr, nullptr);
  return result;
}
