/*
 * Looks at the current folder through the wide-character calls of Windows and hands names on in
 * UTF-8, so that names outside the system's code page survive.
 */
#include "platform/current_folder_view.h"

#include <windows.h>

#include "platform/system_reason_win32.h"

namespace {

std::string narrow(const wchar_t* text) {
  // With -1 for the length, the size counts the terminator: "1.in" gives 5, and the string below
  // gets 4 characters. A size of 0 is a failure and 1 an empty text.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string result(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], size, nullptr, nullptr);
  return result;
}

}  // namespace

bool CurrentFolderView::list(const std::function<void(std::string_view)>& visit,
                             std::string& reason) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(L"*", &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Nothing matched "*", as in an empty drive root, which has no "." entry: an empty folder, not
    // an error.
    if (error == ERROR_FILE_NOT_FOUND) return true;
    reason = system_reason(error);
    return false;
  }
  do {
    const std::string name = narrow(found.cFileName);
    if (name != "." && name != "..") visit(name);
  } while (FindNextFileW(search, &found));
  // Read before FindClose(), which may overwrite it.
  const DWORD error = GetLastError();
  FindClose(search);
  if (error == ERROR_NO_MORE_FILES) return true;
  reason = system_reason(error);
  return false;
}

bool CurrentFolderView::has(const char* name) {
  return GetFileAttributesW(widen(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Renames on Windows are never made by link.
bool CurrentFolderView::drop_second_link(const char*, const char*) { return false; }
