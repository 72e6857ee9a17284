#ifndef RENUMBER_TEXT_ESCAPED_TEXT_H_
#define RENUMBER_TEXT_ESCAPED_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

/// Which bytes escaped() writes as \xNN; a backslash is always doubled.
enum class Escape {
  unprintable,  // every byte but printable ASCII
  control,      // control bytes and 0x7f only; bytes of other encodings are kept
  word,         // as control, and blanks too: the text stays one word
};

/// `text` on one line, in the escapes that unescaped() reads back.
std::string escaped(std::string_view text, Escape which);

/// The text that escaped() wrote as `text`, or nothing when it holds a
/// backslash that starts neither "\\" nor \x with two lower-case hex digits.
std::optional<std::string> unescaped(std::string_view text);

/// `typed` as a message may show it: control characters, escape sequences
/// and bytes of other encodings written as \xNN. When `cut` is set, "..."
/// follows, to say that more was typed than is shown.
std::string shown_text(std::string_view typed, bool cut = false);

#endif  // RENUMBER_TEXT_ESCAPED_TEXT_H_
