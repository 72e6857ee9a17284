#ifndef RENUMBER_PLATFORM_SYSTEM_REASON_WIN32_H_
#define RENUMBER_PLATFORM_SYSTEM_REASON_WIN32_H_

#include <windows.h>

#include <string>

/// `text`, a name in UTF-8, as Windows' wide-character calls take it.
std::wstring widen(const char* text);

/// `length` wide characters of `text` in UTF-8.
std::string narrow(const wchar_t* text, int length);

/// The system's own text for `error`, in UTF-8, on one line, without the
/// final period, such as "Cannot create a file when that file already exists".
std::string system_reason(DWORD error);

#endif  // RENUMBER_PLATFORM_SYSTEM_REASON_WIN32_H_
