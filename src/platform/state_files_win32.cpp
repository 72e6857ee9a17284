/*
 * Keeps the state folder's files through Win32 calls that name a file by its full path, folder_
 * joined with the name, built anew on each call. open() checks the folder and records the answer,
 * but holds no handle to it. read() and write_after() open the file, check the handle they got
 * rather than the path, and close it on return. The one handle that outlives a call is made_:
 * make() sets it, append() writes through it, and close_made() or the destructor closes it.
 */
#include "platform/state_files.h"

#include <windows.h>

#include "platform/state_folder.h"
#include "platform/state_folder_win32.h"
#include "platform/system_reason_win32.h"

namespace {

// Call it straight after the call that failed: a later API call may replace the thread's last
// error.
bool fail(std::string& reason) {
  reason = system_reason(GetLastError());
  return false;
}

// WriteFile may take less than it was offered, so the rest is offered again from where it stopped.
// Empty text succeeds without a write.
bool write_all(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
      return false;
    text.remove_prefix(written);
  }
  return true;
}

// made_ holds the handle as an integer, so the shared header does not need windows.h. Its empty
// value, -1, is INVALID_HANDLE_VALUE as a number.
HANDLE handle_of(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

// An open handle, closed on the way out.
struct Handle {
  explicit Handle(HANDLE opened) : handle(opened) {}
  ~Handle() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  // A copy would close the same handle a second time.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE handle;
};

// FILETIME counts 100 ns from 1601; the epoch is 11644473600 s later.
std::int64_t seconds_since_epoch(const FILETIME& time) {
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  // Whole seconds, the fraction dropped: 116444736015000000 ticks give 11644473601 s, less
  // 11644473600 is 1. The subtraction is signed, so a time before 1970 comes out negative.
  return static_cast<std::int64_t>(ticks / 10000000) - 11644473600LL;
}

}  // namespace

StateFiles::StateFiles() { state_folder(false, folder_, problem_); }

StateFiles::~StateFiles() { close_made(); }

bool StateFiles::open(Use use, std::string& reason) {
  reason.clear();
  // To look, a known path is enough and the disk is not touched: a missing folder shows only in
  // list(), which then succeeds with no names.
  const bool usable = !folder_.empty() && (use == Use::look ||
                                           own_state_folder(folder_, use == Use::write, reason));
  opened_ = usable ? 1 : -1;  // by its path: nothing is held open
  return usable;
}

void StateFiles::close() { opened_ = -1; }

bool StateFiles::list(std::vector<std::string>& names, std::string& reason) {
  names.clear();
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(widen((folder_ + "*").c_str()).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // None there, or no folder there to hold one (a file in its place
    // gives ERROR_DIRECTORY, or under wine ERROR_INVALID_NAME).
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME)
      return true;
    reason = system_reason(error);
    return false;
  }
  do {
    // The callers' names are ASCII; any other is none of theirs.
    std::string entry;
    bool ascii = true;
    for (const wchar_t* c = found.cFileName; *c != L'\0'; ++c) {
      ascii = ascii && *c < 0x80;
      // Masked to seven bits, a wide character could pass for another: 0xE9 becomes 0x69, 'i'. The
      // flag keeps such a name out of the list.
      entry += static_cast<char>(*c & 0x7f);
    }
    if (ascii) names.push_back(entry);
  } while (FindNextFileW(search, &found));
  // Read before FindClose, which may set an error of its own. The loop ends both at the last entry
  // and on a failure, and only this code tells them apart.
  const DWORD error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) {
    reason = system_reason(error);
    return false;
  }
  return true;
}

StateFiles::Got StateFiles::read(const std::string& name,
                                 const std::function<void(std::string_view)>& piece,
                                 std::int64_t& modified, std::string& reason) {
  // The link itself, where the file is one, to be refused.
  const Handle file(CreateFileW(widen((folder_ + name).c_str()).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (file.handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return Got::gone;
    reason = system_reason(error);
    return Got::refused;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.handle, &info)) {
    fail(reason);
    return Got::refused;
  }
  // Tested before the folder attribute, as a link to a folder carries both and is to be reported
  // as a link.
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    reason = "it is a symbolic link";
    return Got::refused;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      GetFileType(file.handle) != FILE_TYPE_DISK) {
    reason = "it is not an ordinary file";
    return Got::refused;
  }
  modified = seconds_since_epoch(info.ftLastWriteTime);
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.handle, buffer, sizeof buffer, &got, nullptr)) {
      // Earlier pieces may have been handed over by now, so a caller that gets `refused` cannot
      // take what it received for the whole file.
      fail(reason);
      return Got::refused;
    }
    if (got == 0) break;
    piece(std::string_view(buffer, got));
  }
  return Got::file;
}

StateFiles::Made StateFiles::make(const std::string& name, std::string_view text,
                                  std::string& reason) {
  // Made under its own name and written through this handle alone, each
  // write at the end of the file.
  const std::wstring path = widen((folder_ + name).c_str());
  // CREATE_NEW makes the test for the name and the making one step, so two runs cannot both get
  // it. Writing is not shared: while this handle is open, write_after() on the same file fails,
  // but read() works, since it shares writing.
  const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Another run in the folder made one since the listing.
    const DWORD error = GetLastError();
    reason = system_reason(error);
    return error == ERROR_FILE_EXISTS ? Made::taken : Made::failed;
  }
  // The file only: Windows cannot flush a folder's entries.
  if (!write_all(file, text) || !FlushFileBuffers(file)) {
    // The reason is taken first, as closing and deleting may change the last error. The file is
    // then deleted so that no partial text stays under the name.
    fail(reason);
    CloseHandle(file);
    DeleteFileW(path.c_str());
    return Made::failed;
  }
  made_ = reinterpret_cast<std::intptr_t>(file);
  return Made::made;
}

bool StateFiles::append(std::string_view text, bool durable, std::string& reason) {
  if (made_ == -1) {
    reason = system_reason(ERROR_INVALID_HANDLE);
    return false;
  }
  if (!write_all(handle_of(made_), text)) return fail(reason);
  // Without `durable` the text is left to the system's cache, and success says only that WriteFile
  // took it.
  return !durable || FlushFileBuffers(handle_of(made_)) || fail(reason);
}

void StateFiles::close_made() {
  if (made_ != -1) CloseHandle(handle_of(made_));
  made_ = -1;
  drop_unnamed();
}

// Every file is made under its name here.
void StateFiles::drop_unnamed() {
  unnamed_ = -1;
  unnamed_tried_ = false;
}

bool StateFiles::write_after(const std::string& name, std::size_t keep, std::string_view text,
                             std::string& reason) {
  const Handle file(CreateFileW(widen((folder_ + name).c_str()).c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (file.handle == INVALID_HANDLE_VALUE) return fail(reason);
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.handle, &info)) return fail(reason);
  if ((info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
      GetFileType(file.handle) != FILE_TYPE_DISK) {
    reason = "it is not an ordinary file";
    return false;
  }
  // Cut where what is kept ends, and written from there.
  LARGE_INTEGER kept;
  kept.QuadPart = static_cast<LONGLONG>(keep);
  const auto cut = [&] {
    return SetFilePointerEx(file.handle, kept, nullptr, FILE_BEGIN) && SetEndOfFile(file.handle);
  };
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.handle, &size)) return fail(reason);
  // With `keep` 10, a file of 25 bytes is cut to 10 and the text begins there; one of 8 bytes is
  // left whole and the text begins at 8, its real end, so no gap is made.
  if (size.QuadPart > kept.QuadPart ? !cut()
                                    : !SetFilePointerEx(file.handle, size, nullptr, FILE_BEGIN))
    return fail(reason);
  if (write_all(file.handle, text) && FlushFileBuffers(file.handle)) return true;
  // Before the cut, whose own calls could replace the error that explains the failed write.
  fail(reason);
  cut();
  return false;
}

bool StateFiles::remove(const std::string& name, std::string& reason) {
  if (DeleteFileW(widen((folder_ + name).c_str()).c_str())) return true;
  const DWORD error = GetLastError();
  // A missing folder counts as well: either way no such file is left.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
  reason = system_reason(error);
  return false;
}

std::string StateFiles::overflow_reason() { return system_reason(ERROR_ARITHMETIC_OVERFLOW); }

std::string StateFiles::missing_reason() { return system_reason(ERROR_FILE_NOT_FOUND); }
