#include "console/watched_input.h"

#include "console/prompt_line.h"

WatchedInput::int_type WatchedInput::underflow() {
  // Each character is taken from `from` once, when it is first looked at.
  const int_type c = from_.sbumpc();
  const bool got = !traits_type::eq_int_type(c, traits_type::eof());
  note_input(got);
  if (!got) return c;
  held_ = traits_type::to_char_type(c);
  setg(&held_, &held_, &held_ + 1);
  return c;
}
