/*
 * Stamps the current folder through a short-lived handle: volume, index and last write time,
 * packed as raw bytes.
 */
#include "platform/folder_stamp.h"

#include <windows.h>

std::string current_folder_stamp() {
  // A folder opens only with backup semantics; no right is asked for.
  const HANDLE folder = CreateFileW(L".", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return {};
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = GetFileInformationByHandle(folder, &information) != 0;
  // Closed before the answer is looked at, so that neither return leaks the handle.
  CloseHandle(folder);
  if (!known) return {};
  // Five DWORDs make 20 bytes without padding, so equal values give equal stamps.
  const DWORD parts[] = {information.dwVolumeSerialNumber, information.nFileIndexHigh,
                         information.nFileIndexLow, information.ftLastWriteTime.dwHighDateTime,
                         information.ftLastWriteTime.dwLowDateTime};
  return std::string(reinterpret_cast<const char*>(parts), sizeof parts);
}
