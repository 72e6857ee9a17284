#include "platform/rename_check.h"

#include <windows.h>

#include "platform/system_reason_win32.h"

bool check_rename(const char* from, const char* to, std::string& reason) {
  // The same lookups as MoveFileExW's: case-blind, and a link counts as itself.
  if (GetFileAttributesW(widen(from).c_str()) == INVALID_FILE_ATTRIBUTES) {
    reason = system_reason(GetLastError());
    return false;
  }
  if (GetFileAttributesW(widen(to).c_str()) != INVALID_FILE_ATTRIBUTES) {
    reason = system_reason(ERROR_ALREADY_EXISTS);
    return false;
  }
  return true;
}
