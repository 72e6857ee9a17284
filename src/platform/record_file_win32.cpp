#include "platform/record_file.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "record/record_history.h"
#include "platform/state_folder_win32.h"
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

// An open handle, closed on the way out.
struct Handle {
  explicit Handle(HANDLE opened) : handle(opened) {}
  ~Handle() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE handle;
};

// The numbers of stem's records in `folder`, lowest first.
bool list_records(const std::string& folder, const std::string& stem,
                  std::vector<std::uint64_t>& numbers, std::string& reason) {
  numbers.clear();
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileW(widen((folder + stem + "*.record").c_str()).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
    reason = system_reason(error);
    return false;
  }
  do {
    // Record names are ASCII; any other is not one.
    std::string entry;
    for (const wchar_t* c = found.cFileName; *c != L'\0' && *c < 0x80; ++c)
      entry += static_cast<char>(*c);
    if (const auto number = record_number(stem, entry)) numbers.push_back(*number);
  } while (FindNextFileW(search, &found));
  const DWORD error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) {
    reason = system_reason(error);
    return false;
  }
  std::sort(numbers.begin(), numbers.end());
  return true;
}

// The numbers of the folder's history, lowest first: stem's records, else,
// where it has none, older's (empty: none); `listed` says whose.
bool list_history(const std::string& folder, const std::string& stem, const std::string& older,
                  std::vector<std::uint64_t>& numbers, std::string& listed,
                  std::string& reason) {
  listed = stem;
  if (!list_records(folder, stem, numbers, reason)) return false;
  if (!numbers.empty() || older.empty()) return true;
  listed = older;
  return list_records(folder, older, numbers, reason);
}

}  // namespace

void RecordFile::close_file() {
  if (file_ != -1) CloseHandle(handle_of(file_));
  file_ = -1;
}

std::optional<std::string> RecordFile::latest_listed() const {
  std::vector<std::uint64_t> numbers;
  std::string stem;
  std::string ignored;
  if (!list_history(folder_, stem_, older_stem_, numbers, stem, ignored) || numbers.empty())
    return std::nullopt;
  return record_entry(stem, numbers.back());
}

RecordStore::Found RecordFile::read(std::string& text, std::string& reason) {
  if (folder_.empty()) return Found::none;
  if (!own_state_folder(folder_, false, reason))
    return reason.empty() ? Found::none : Found::unreadable;
  std::vector<std::uint64_t> numbers;
  std::string stem;
  if (!list_history(folder_, stem_, older_stem_, numbers, stem, reason)) return Found::unreadable;
  if (numbers.empty()) return Found::none;
  const std::string entry = record_entry(stem, numbers.back());
  if (file_ == -1) in_hand_ = entry;
  tried_.clear();
  // The link itself, where the record is one, to be refused.
  const Handle file(CreateFileW(widen((folder_ + entry).c_str()).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (file.handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return Found::none;
    reason = system_reason(error);
    return Found::unusable;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.handle, &info)) {
    fail(reason);
    return Found::unusable;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    reason = "it is a symbolic link";
    return Found::unusable;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      GetFileType(file.handle) != FILE_TYPE_DISK) {
    reason = "it is not an ordinary file";
    return Found::unusable;
  }
  text.clear();
  // Its size known, the text is read into room made once, not grown.
  text.reserve(static_cast<std::size_t>(info.nFileSizeLow) +
               (static_cast<std::size_t>(info.nFileSizeHigh) << 32));
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.handle, buffer, sizeof buffer, &got, nullptr)) {
      fail(reason);
      return Found::unusable;
    }
    if (got == 0) break;
    text.append(buffer, got);
  }
  return Found::record;
}

bool RecordFile::begin(std::string_view text, std::string& reason) {
  close_file();
  in_hand_.clear();
  tried_.clear();
  if (folder_.empty()) {
    reason = folder_problem_;
    return false;
  }
  if (!own_state_folder(folder_, true, reason)) return false;
  std::vector<std::uint64_t> numbers;
  std::string stem;
  if (!list_history(folder_, stem_, older_stem_, numbers, stem, reason)) return false;
  // Made under its own name and written through this handle alone, each
  // write at the end of the file.
  std::uint64_t number = numbers.empty() ? 1 : numbers.back() + 1;
  if (stem != stem_) numbers.clear();  // numbered on from, never trimmed
  HANDLE file;
  for (int tries = 0;; ++tries, ++number) {
    tried_ = record_entry(stem_, number);
    // A number past the highest that is read back would make a record no
    // run or undo finds (only a record renamed by hand gets there).
    if (record_number(stem_, tried_) != number) {
      reason = system_reason(ERROR_ARITHMETIC_OVERFLOW);
      return false;
    }
    file = CreateFileW(widen((folder_ + tried_).c_str()).c_str(), FILE_APPEND_DATA,
                       FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) break;
    // Another run in the folder began one since the listing.
    if (GetLastError() != ERROR_FILE_EXISTS || tries == 100) return fail(reason);
  }
  // The file only: Windows cannot flush a folder's entries.
  if (!write_all(file, text) || !FlushFileBuffers(file)) {
    fail(reason);
    CloseHandle(file);
    DeleteFileW(widen((folder_ + tried_).c_str()).c_str());
    return false;
  }
  file_ = reinterpret_cast<std::intptr_t>(file);
  in_hand_.swap(tried_);
  // The oldest beyond the bound go; one left behind is only kept longer.
  numbers.push_back(number);
  for (std::size_t i = 0; i + kKeptRecords < numbers.size(); ++i)
    DeleteFileW(widen((folder_ + record_entry(stem_, numbers[i])).c_str()).c_str());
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
  tried_.clear();
  if (folder_.empty()) return true;
  if (!own_state_folder(folder_, false, reason)) return reason.empty();
  std::string entry = in_hand_;
  if (entry.empty()) {
    std::vector<std::uint64_t> numbers;
    std::string stem;
    if (!list_history(folder_, stem_, older_stem_, numbers, stem, reason)) return false;
    if (numbers.empty()) return true;
    entry = record_entry(stem, numbers.back());
  }
  in_hand_ = entry;
  if (!DeleteFileW(widen((folder_ + entry).c_str()).c_str())) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      reason = system_reason(error);
      return false;
    }
  }
  in_hand_.clear();
  return true;
}
