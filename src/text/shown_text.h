#ifndef RENUMBER_TEXT_SHOWN_TEXT_H_
#define RENUMBER_TEXT_SHOWN_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

/// `typed` as a message may show it: a backslash is doubled, and every byte
/// that is not printable ASCII (control characters, escape sequences, bytes
/// of other encodings) is written as \xNN. When `cut` is set, "..." follows,
/// to say that more was typed than is shown.
std::string shown_text(std::string_view typed, bool cut = false);

#endif  // RENUMBER_TEXT_SHOWN_TEXT_H_
