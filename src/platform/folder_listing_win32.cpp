#include "platform/folder_listing.h"

#include <windows.h>

#include "platform/system_reason_win32.h"

namespace {

// `wide`, a name as Windows gives it, into `name` in UTF-8.
void narrow(const wchar_t* wide, std::string& name) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  name.resize(size > 0 ? static_cast<std::size_t>(size) : 1);
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide, -1, &name[0], size, nullptr, nullptr);
  name.resize(name.size() - 1);
}

bool is_dot_or_dot_dot(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

// FindFirstFile gives no file ids: the record goes by names alone here.
bool list_folder(const std::function<void(std::string_view name, std::uint64_t id)>& each,
                 std::string& reason) {
  WIN32_FIND_DATAW found;
  // FindExInfoBasic leaves out the short 8.3 names, which are never looked at.
  const HANDLE search = FindFirstFileExW(L"*", FindExInfoBasic, &found, FindExSearchNameMatch,
                                         nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return true;  // not even "." and ".."
    reason = system_reason(error);
    return false;
  }
  std::string name;
  DWORD error = ERROR_SUCCESS;
  for (;;) {
    if (!is_dot_or_dot_dot(found.cFileName)) {
      narrow(found.cFileName, name);
      each(name, 0);
    }
    if (FindNextFileW(search, &found) == 0) {
      error = GetLastError();
      break;
    }
  }
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) {
    reason = system_reason(error);
    return false;
  }
  return true;
}

// As the listing gives none.
bool current_folder_ids_last() { return false; }

std::uint64_t entry_id(const char* name) {
  (void)name;
  return 0;
}

bool names_are_case_blind() { return true; }
