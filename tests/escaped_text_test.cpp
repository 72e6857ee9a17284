/*
 * Checks each escaping mode against one table of texts, then that unescaped reverses all three
 * modes and refuses malformed input.
 */
#include "text/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapedText, EscapesForMessagesAndForTheRecord) {
  struct Case {
    // A std::string, not a char pointer, so that a row can hold a NUL byte by giving its length.
    std::string text;
    const char* shown;   // Escape::unprintable
    const char* record;  // Escape::control
    const char* word;    // Escape::word
  };
  const Case cases[] = {
      {"plain name.txt", "plain name.txt", "plain name.txt", "plain\\x20name.txt"},
      {"a\\b", "a\\\\b", "a\\\\b", "a\\\\b"},
      {"\n\t\x1b[2J", "\\x0a\\x09\\x1b[2J", "\\x0a\\x09\\x1b[2J", "\\x0a\\x09\\x1b[2J"},
      {std::string("\0\x7f", 2), "\\x00\\x7f", "\\x00\\x7f", "\\x00\\x7f"},
      {"caf\xc3\xa9 \xff", "caf\\xc3\\xa9 \\xff", "caf\xc3\xa9 \xff", "caf\xc3\xa9\\x20\xff"},
      {"\\x41", "\\\\x41", "\\\\x41", "\\\\x41"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escaped(c.text, Escape::unprintable), c.shown) << c.shown;
    EXPECT_EQ(shown_text(c.text), c.shown);
    EXPECT_EQ(escaped(c.text, Escape::control), c.record) << c.shown;
    EXPECT_EQ(escaped(c.text, Escape::word), c.word) << c.shown;
  }
  EXPECT_EQ(shown_text("abc", true), "abc...");
}

TEST(EscapedText, ReadsBackEveryByteAndRefusesAStrayBackslash) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  for (const Escape which : {Escape::unprintable, Escape::control, Escape::word})
    EXPECT_EQ(unescaped(escaped(every, which)), every);
  // The doubled backslash is consumed as a pair, so the x after it is a plain letter and starts no
  // hex escape.
  EXPECT_EQ(unescaped("\\x4a\\\\x"), "J\\x");
  // Refused in turn: nothing after the backslash, an unknown letter, too few digits, an upper-case
  // digit, a non-hex digit, an upper-case X.
  for (const char* text : {"\\", "a\\", "\\q", "\\x", "\\x4", "\\x4A", "\\xg0", "\\X41"})
    EXPECT_FALSE(unescaped(text)) << text;
}

}  // namespace
