#include "platform/state_folder.h"

#include <windows.h>

#include <vector>

#include "platform/system_reason_win32.h"

namespace {

std::string narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], size,
                      nullptr, nullptr);
  return result;
}

bool make_folder(const std::wstring& folder, std::string& reason) {
  if (CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
    return true;
  reason = "cannot make '" + narrow(folder) + "': " + system_reason(GetLastError());
  return false;
}

}  // namespace

bool state_folder(bool make, std::string& folder, std::string& reason) {
  std::vector<wchar_t> buffer(MAX_PATH);
  DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer.data(),
                                         static_cast<DWORD>(buffer.size()));
  if (length >= buffer.size()) {
    buffer.resize(length + 1);
    length = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer.data(),
                                     static_cast<DWORD>(buffer.size()));
  }
  if (length == 0 || length >= buffer.size()) {
    reason = "LOCALAPPDATA names no folder";
    return false;
  }
  std::wstring base(buffer.data(), length);
  while (!base.empty() && (base.back() == L'\\' || base.back() == L'/')) base.pop_back();
  const std::wstring own = base + L"\\renumber";
  if (make && (!make_folder(base, reason) || !make_folder(own, reason))) return false;
  folder = narrow(own) + "\\";
  return true;
}

bool current_folder_path(std::string& path, std::string& reason) {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::vector<wchar_t> buffer(size + 1);
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  if (length == 0 || length >= buffer.size()) {
    reason = system_reason(GetLastError());
    return false;
  }
  path = narrow(std::wstring(buffer.data(), length));
  return true;
}
