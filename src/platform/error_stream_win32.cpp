#include "platform/error_stream.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <streambuf>
#include <string>

#include "platform/system_reason_win32.h"

namespace {

// Holds a line back until its end, then hands it to the console as UTF-16:
// through the C runtime the console would read the UTF-8 bytes in its own
// code page, the OEM one, and show each accented letter of a French reason
// as two other characters. A file or a pipe gets the bytes through the C
// runtime, as the rest of the output does.
class ErrorBuffer : public std::streambuf {
 public:
  ~ErrorBuffer() override { write_out(); }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    if (traits_type::to_char_type(c) == '\n') write_out();
    return c;
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const auto size = static_cast<std::size_t>(count);
    pending_.append(text, size);
    if (std::memchr(text, '\n', size) != nullptr) write_out();
    return count;
  }

  int sync() override {
    write_out();
    return 0;
  }

 private:
  void write_out();

  std::string pending_;
};

void ErrorBuffer::write_out() {
  if (pending_.empty()) return;
  const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0) {
    // Whatever went to stderr through the C runtime comes first.
    std::fflush(stderr);
    const std::wstring text = widen(pending_.c_str());
    DWORD written = 0;
    WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  } else {
    std::fwrite(pending_.data(), 1, pending_.size(), stderr);
    std::fflush(stderr);
  }
  pending_.clear();
}

}  // namespace

std::ostream& standard_error() {
  static ErrorBuffer buffer;
  static std::ostream stream(&buffer);
  return stream;
}
