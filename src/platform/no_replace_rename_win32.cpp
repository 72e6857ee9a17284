#include "platform/no_replace_rename.h"

#include <windows.h>

namespace {

std::wstring widen(const char* text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(size > 0 ? static_cast<std::size_t>(size) : 1, L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, text, -1, &wide[0], size);
  wide.resize(wide.size() - 1);
  return wide;
}

std::string narrow(const wchar_t* text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string result(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, &result[0], size, nullptr, nullptr);
  return result;
}

// The system's own text for `error`, on one line, without the final period.
std::string system_reason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason =
      length > 0 ? narrow(text, static_cast<int>(length)) : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.'))
    reason.pop_back();
  return reason;
}

}  // namespace

bool rename_no_replace(const char* from, const char* to, std::string& reason) {
  // Without MOVEFILE_REPLACE_EXISTING the call refuses an existing target;
  // without MOVEFILE_COPY_ALLOWED it stays a rename within the volume.
  if (MoveFileExW(widen(from).c_str(), widen(to).c_str(), 0)) return true;
  reason = system_reason(GetLastError());
  return false;
}
