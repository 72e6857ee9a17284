/*
 * Works out the state folder from LOCALAPPDATA and checks that a path is a real folder.
 * state_folder() builds the path and, when asked, makes the base folder and then its own.
 * own_state_folder() may have it do that first, then looks at the attributes of the path it was
 * given.
 */
#include "platform/state_folder.h"

#include <windows.h>

#include <vector>

#include "platform/state_folder_win32.h"
#include "platform/system_reason_win32.h"

namespace {

std::string narrow(const std::wstring& text) {
  return ::narrow(text.data(), static_cast<int>(text.size()));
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
  // When the buffer is too small the call returns the size needed, with the closing null;
  // otherwise the length without it. A value of 300 characters gives 301, the buffer grows to 302,
  // and the second call gives 300.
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

bool own_state_folder(const std::string& folder, bool make, std::string& reason) {
  reason.clear();
  std::string name = folder;
  while (!name.empty() && (name.back() == '\\' || name.back() == '/')) name.pop_back();
  if (make) {
    std::string ignored;
    if (!state_folder(true, ignored, reason)) return false;
  }
  const DWORD attributes = GetFileAttributesW(widen(name.c_str()).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // A missing folder leaves the reason empty, which is how the caller tells it from one that may
    // not be used.
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
      reason = "cannot open '" + name + "': " + system_reason(error);
  } else if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    // The attributes are those of the link itself, and a junction is marked as a folder too, so
    // this test has to come first.
    reason = "'" + name + "' is a symbolic link or junction";
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    reason = "'" + name + "' is not a folder";
  } else {
    return true;
  }
  return false;
}
