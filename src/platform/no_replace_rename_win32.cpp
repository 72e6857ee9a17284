#include "platform/no_replace_rename.h"

#include <windows.h>

#include "platform/system_reason_win32.h"

bool rename_no_replace(const char* from, const char* to, std::string& reason) {
  // Without MOVEFILE_REPLACE_EXISTING the call refuses an existing target;
  // without MOVEFILE_COPY_ALLOWED it stays a rename within the volume.
  if (MoveFileExW(widen(from).c_str(), widen(to).c_str(), 0)) return true;
  reason = system_reason(GetLastError());
  return false;
}
