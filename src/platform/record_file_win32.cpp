#include "platform/record_file.h"

#include <windows.h>

#include "platform/state_folder.h"
#include "platform/system_reason_win32.h"

namespace {

bool fail(std::string& reason) {
  reason = system_reason(GetLastError());
  return false;
}

bool write_all(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
      return false;
    text.remove_prefix(written);
  }
  return true;
}

HANDLE handle_of(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

RecordFile::RecordFile(std::string file_name) : file_name_(std::move(file_name)) {
  state_folder(false, folder_, folder_problem_);
}

RecordFile::~RecordFile() { close_file(); }

void RecordFile::close_file() {
  if (file_ != -1) CloseHandle(handle_of(file_));
  file_ = -1;
}

std::string RecordFile::name() const { return folder_.empty() ? "" : folder_ + file_name_; }

RecordStore::Found RecordFile::read(std::string& text, std::string& reason) {
  if (folder_.empty()) return Found::none;
  const HANDLE file = CreateFileW(widen(name().c_str()).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return Found::none;
    reason = system_reason(error);
    return Found::unreadable;
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      fail(reason);
      CloseHandle(file);
      return Found::unreadable;
    }
    if (got == 0) break;
    text.append(buffer, got);
  }
  CloseHandle(file);
  return Found::record;
}

bool RecordFile::begin(std::string_view text, std::string& reason) {
  close_file();
  if (folder_.empty()) {
    reason = folder_problem_;
    return false;
  }
  std::string folder;
  if (!state_folder(true, folder, reason)) return false;
  const std::wstring path = widen(name().c_str());
  const std::wstring fresh = path + L".new";
  HANDLE file = CreateFileW(fresh.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail(reason);
  const bool written = write_all(file, text) && FlushFileBuffers(file);
  if (!written) fail(reason);
  CloseHandle(file);
  if (!written || !MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    if (written) fail(reason);
    DeleteFileW(fresh.c_str());
    return false;
  }
  // Reopened to append to: each write lands at the end of the file.
  file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail(reason);
  file_ = reinterpret_cast<std::intptr_t>(file);
  return true;
}

bool RecordFile::append(std::string_view text, bool durable, std::string& reason) {
  if (file_ == -1) {
    reason = system_reason(ERROR_INVALID_HANDLE);
    return false;
  }
  if (!write_all(handle_of(file_), text)) return fail(reason);
  return !durable || FlushFileBuffers(handle_of(file_)) || fail(reason);
}

bool RecordFile::drop(std::string& reason) {
  close_file();
  if (folder_.empty()) return true;
  if (DeleteFileW(widen(name().c_str()).c_str())) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
  reason = system_reason(error);
  return false;
}
