#include "platform/waiting_input.h"

#include <io.h>
#include <windows.h>

namespace {

constexpr DWORD kChunk = 4096;

HANDLE handle_of(std::FILE* in) {
  const int fd = _fileno(in);
  return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Reads at most `limit` bytes into `text`, and how many it read.
std::size_t read_some(HANDLE handle, std::size_t limit, std::string& text) {
  char chunk[kChunk];
  DWORD got = 0;
  const DWORD wanted = limit < kChunk ? static_cast<DWORD>(limit) : kChunk;
  if (!ReadFile(handle, chunk, wanted, &got, nullptr)) return 0;
  text.append(chunk, got);
  return got;
}

// The rest of a file from the handle's position, to which it goes back.
void read_rest(HANDLE handle, std::size_t limit, std::string& text) {
  LARGE_INTEGER at{};
  if (!SetFilePointerEx(handle, LARGE_INTEGER{}, &at, FILE_CURRENT)) return;
  while (limit > 0) {
    const std::size_t got = read_some(handle, limit, text);
    if (got == 0) break;
    limit -= got;
  }
  SetFilePointerEx(handle, at, nullptr, FILE_BEGIN);
}

// What waits in a pipe, as much as PeekNamedPipe says is there.
void read_waiting(HANDLE handle, std::size_t limit, std::string& text) {
  while (limit > 0) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0) return;
    const std::size_t got = read_some(handle, waiting < limit ? waiting : limit, text);
    if (got == 0) return;
    limit -= got;
  }
}

}  // namespace

void read_input_as_taken(std::FILE* in) {
  // The C runtime reads a console a line at a time whatever its buffer.
  if (!is_console(handle_of(in))) std::setvbuf(in, nullptr, _IONBF, 0);
}

bool waiting_input(std::FILE* in, std::size_t limit, std::string& text) {
  const HANDLE handle = handle_of(in);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || is_console(handle)) return false;
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
      read_rest(handle, limit, text);
      return true;
    case FILE_TYPE_PIPE:
      read_waiting(handle, limit, text);
      return true;
    default:
      return false;
  }
}
