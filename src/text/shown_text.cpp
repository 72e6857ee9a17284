/*
 * Writes typed text as printable ASCII for a message: each byte becomes itself, a doubled
 * backslash or four characters, as 0x1b becomes \x1b, and the dots follow unescaped.
 */
#include "text/shown_text.h"

std::string shown_text(std::string_view typed, bool cut) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(typed.size() + 3);
  for (const char c : typed) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
    }
  }
  if (cut) shown += "...";
  return shown;
}
