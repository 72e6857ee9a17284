#ifndef RENUMBER_RENAMING_PADDED_NUMBER_H_
#define RENUMBER_RENAMING_PADDED_NUMBER_H_

#include <cstdint>

/// Writes `number` in decimal as printf's "%0*lld" with `width` at `out`,
/// without allocating: zeros before the digits to make `width` characters,
/// sign included. Returns where it ends. Inline: it is on the per-file path.
inline char* write_padded_number(char* out, std::int64_t number, int width) {
  std::uint64_t magnitude = static_cast<std::uint64_t>(number);
  if (number < 0) {
    magnitude = std::uint64_t{0} - magnitude;
    *out++ = '-';
    --width;
  }
  int digits = 1;
  for (std::uint64_t rest = magnitude; rest >= 10; rest /= 10) ++digits;
  for (; width > digits; --width) *out++ = '0';
  char* const end = out + digits;
  for (char* at = end; at != out; magnitude /= 10) *--at = static_cast<char>('0' + magnitude % 10);
  return end;
}

#endif  // RENUMBER_RENAMING_PADDED_NUMBER_H_
