/*
 * Turns bytes into one line of text and back. kept() decides for each Escape which bytes stand as
 * they are, escaped() writes the others as \xNN, and unescaped() needs no Escape to reverse it,
 * since a backslash is doubled under all of them. shown_text() builds on escaped() for messages.
 */
#include "text/escaped_text.h"

namespace {

const char kHex[] = "0123456789abcdef";

// Upper-case digits give -1, as escaped() writes none.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool kept(unsigned char byte, Escape which) {
  if (byte < 0x20 || byte == 0x7f) return false;
  if (which == Escape::word) return byte != ' ';
  return which == Escape::control || byte < 0x80;
}

}  // namespace

std::string escaped(std::string_view text, Escape which) {
  std::string result;
  result.reserve(text.size() + 3);
  for (const char c : text) {
    // A plain char may be signed, and 0xc3 would then shift to a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      result += "\\\\";
    } else if (kept(byte, which)) {
      result += c;
    } else {
      result += "\\x";
      result += kHex[byte >> 4];
      result += kHex[byte & 0xf];
    }
  }
  return result;
}

std::optional<std::string> unescaped(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      result += '\\';
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && hex_digit(text[i + 2]) >= 0 &&
               hex_digit(text[i + 3]) >= 0) {
      result += static_cast<char>(hex_digit(text[i + 2]) * 16 + hex_digit(text[i + 3]));
      // The loop's own ++i steps over the fourth byte of the escape.
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return result;
}

std::string shown_text(std::string_view typed, bool cut) {
  std::string shown = escaped(typed, Escape::unprintable);
  if (cut) shown += "...";
  return shown;
}
