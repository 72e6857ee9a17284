/*
 * Asks for the size first, then fetches the path and turns it into UTF-8.
 */
#include "platform/current_folder_path.h"

#include <windows.h>

#include <vector>

#include "platform/system_reason_win32.h"

bool current_folder_path(std::string& path, std::string& reason) {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::vector<wchar_t> buffer(size + 1);
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  // On success the length leaves out the terminator; a result as large as the buffer means the
  // path did not fit.
  if (length == 0 || length >= buffer.size()) {
    reason = system_reason(GetLastError());
    return false;
  }
  path = narrow(buffer.data(), static_cast<int>(length));
  return true;
}
