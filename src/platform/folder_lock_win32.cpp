#include "platform/folder_lock.h"

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/system_reason_win32.h"

namespace {

// A mutex of this name, made or opened; null, with the error, where neither.
HANDLE named_mutex(const std::wstring& name, DWORD& error) {
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  error = mutex == nullptr ? GetLastError() : ERROR_SUCCESS;
  return mutex;
}

}  // namespace

void drop_folder_lock_file() {}  // the mutex goes with the process

FolderHold hold_current_folder(std::string& reason) {
  const HANDLE folder =
      CreateFileW(L".", FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) {
    reason = system_reason(GetLastError());
    return FolderHold::unavailable;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(folder, &info) != 0;
  const DWORD info_error = GetLastError();
  CloseHandle(folder);
  if (!known) {
    reason = system_reason(info_error);
    return FolderHold::unavailable;
  }
  // The volume and the folder's index name it, whatever path led here.
  const std::uint64_t index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  const std::wstring id = L"renumber-" + std::to_wstring(info.dwVolumeSerialNumber) + L"-" +
                          std::to_wstring(index);
  // Global: for every session of the machine. Another user's mutex, which
  // this user may not open, exists only while a run of theirs has it.
  DWORD error = ERROR_SUCCESS;
  HANDLE mutex = named_mutex(L"Global\\" + id, error);
  if (mutex == nullptr && error == ERROR_ACCESS_DENIED) {
    const HANDLE other = OpenMutexW(SYNCHRONIZE, FALSE, (L"Global\\" + id).c_str());
    if (other != nullptr) CloseHandle(other);
    if (other != nullptr || GetLastError() == ERROR_ACCESS_DENIED) return FolderHold::busy;
  }
  // A session's own mutex keeps out no other session's runs: said as a warning.
  const bool global = mutex != nullptr;
  std::string global_reason;
  if (!global) {
    global_reason = system_reason(error);
    mutex = named_mutex(L"Local\\" + id, error);
  }
  if (mutex == nullptr) {
    reason = system_reason(error);
    return FolderHold::unavailable;
  }
  // Never closed: the system lets it go when the process ends, however it ends.
  switch (WaitForSingleObject(mutex, 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:  // a holder ended while another process had it open
      if (global) return FolderHold::held;
      reason = global_reason;
      return FolderHold::held_in_part;
    case WAIT_TIMEOUT:
      CloseHandle(mutex);
      return FolderHold::busy;
    default:
      reason = system_reason(GetLastError());
      CloseHandle(mutex);
      return FolderHold::unavailable;
  }
}
