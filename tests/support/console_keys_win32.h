#ifndef RENUMBER_TESTS_SUPPORT_CONSOLE_KEYS_WIN32_H_
#define RENUMBER_TESTS_SUPPORT_CONSOLE_KEYS_WIN32_H_

// A console driven as a user at it would: keys typed into its input, its
// screen read back.

#include <windows.h>

#include <string>

/// A console's input and its screen, opened so that a child process can
/// inherit them; both stay usable after this process leaves the console.
struct ConsoleHandles {
  HANDLE input;
  HANDLE screen;
};

/// This process's console, or nullptrs in both where it has none.
ConsoleHandles open_console();

/// Types `keys` into the console input `input`, each key pressed and released:
/// L'\r' is Enter, and L'\x03' is Ctrl-C, which the console turns into one
/// Ctrl-C event for every process attached to it.
void type_keys(HANDLE input, const std::wstring& keys);

/// Every cell of the screen buffer `screen`, row after row with no line
/// breaks between them, so that a line that wraps reads as one.
std::wstring screen_text(HANDLE screen);

/// Waits up to `milliseconds` for `text` to show on `screen`, or for
/// `process` to end first; whether it showed.
bool wait_for_screen(HANDLE screen, const std::wstring& text, HANDLE process, DWORD milliseconds);

/// `text` in UTF-8, for a test's messages and for comparing with bytes written.
std::string utf8(const std::wstring& text);

#endif  // RENUMBER_TESTS_SUPPORT_CONSOLE_KEYS_WIN32_H_
