/*
 * Builds the identity from the volume's serial number and the folder's file index, neither of
 * which depends on the path.
 */
#include "platform/folder_identity.h"

#include <windows.h>

#include <cstdint>

#include "platform/system_reason_win32.h"

std::string current_folder_identity(std::string& reason) {
  // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS.
  const HANDLE folder =
      CreateFileW(L".", FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = folder != INVALID_HANDLE_VALUE && GetFileInformationByHandle(folder, &info);
  // Must come before CloseHandle(), which may overwrite the error.
  if (!known) reason = system_reason(GetLastError());
  if (folder != INVALID_HANDLE_VALUE) CloseHandle(folder);
  if (!known) return {};
  // Joins the two halves: high 1 and low 5 give 4294967301.
  const std::uint64_t index =
      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return std::to_string(info.dwVolumeSerialNumber) + ':' + std::to_string(index);
}
