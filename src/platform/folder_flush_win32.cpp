#include "platform/folder_flush.h"

#include <windows.h>

bool flush_current_folder(std::string&) {
  // NTFS commits its entries through its log; flushing a folder needs a
  // handle with write access, which the user may not get: tried, never
  // relied on.
  const HANDLE folder =
      CreateFileW(L".", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return true;
  FlushFileBuffers(folder);
  CloseHandle(folder);
  return true;
}
