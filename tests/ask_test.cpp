/*
 * Tests ask() on streams held in memory: which words it takes as an answer, what it says of the
 * others, and how it ends when the input does. ask_once() puts one question and gathers the
 * answer, both outputs and the unread input, so that a test can check that nothing past the answer
 * was used up. Read errors need a failing stream buffer, so their test sets up its own streams.
 */
#include "questions/ask.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/failing_input.h"

namespace {

struct Asked {
  std::optional<std::int32_t> answer;
  std::string out;
  std::string err;
  std::string left;  // what the next question would read
};

Asked ask_once(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  Asked asked;
  asked.answer = ask(DialogueStreams{in, out, err}, "n : ");
  asked.out = out.str();
  asked.err = err.str();
  // Reading a word up to the end of the input sets the stream's end flag, and getline() would then
  // read nothing. With '\0' as the delimiter it takes all that is left, line ends included.
  in.clear();
  std::getline(in, asked.left, '\0');
  return asked;
}

TEST(Ask, ReadsOneWholeWordAndLeavesTheRest) {
  struct Case {
    const char* input;
    std::int32_t answer;
    const char* left;
  };
  // The lowest value is written as -2147483647 - 1 because 2147483648, before the minus is
  // applied, does not fit a 32-bit int.
  const Case cases[] = {
      {"5", 5, ""},
      {"  \n\t 42\n", 42, "\n"},
      {"+7 8", 7, " 8"},
      {"-0012", -12, ""},
      {"2147483647", 2147483647, ""},
      {"-2147483648", -2147483647 - 1, ""},
      {"007\n", 7, "\n"},
      {"-0", 0, ""},
      {"3\r\n4\r\n", 3, "\r\n4\r\n"},
  };
  for (const Case& c : cases) {
    const Asked asked = ask_once(c.input);
    EXPECT_EQ(asked.answer, c.answer) << c.input;
    EXPECT_EQ(asked.left, c.left) << c.input;
    EXPECT_EQ(asked.out, "n : ");
    EXPECT_EQ(asked.err, "");
  }
}

TEST(Ask, RefusesWhatIsNotAWholeNumberAndAsksAgain) {
  struct Case {
    const char* input;
    const char* shown;
  };
  // Each input ends in a good answer, 9, on the next line. "abc def" must give one message and one
  // more prompt: the rest of a refused line is dropped, not read as further answers.
  const Case cases[] = {
      {"abc def\n9", "abc"},
      {"-\n9", "-"},
      {"+x1 2 3\r\n9", "+x1"},
      {"2147483648\n9", "2147483648"},
      {"-2147483649\n9", "-2147483649"},
      {"99999999999abc\n9", "99999999999abc"},
      {"12abc 4\n9", "12abc"},
      {"1O\n9", "1O"},
      {"2.5\n9", "2.5"},
      {"0x3\n9", "0x3"},
      {"1e3\n9", "1e3"},
      {"5-\n9", "5-"},
      {"+-5\n9", "+-5"},
      {"\x1b[2J\x7f\xc3\xa9\\x\n9", "\\x1b[2J\\x7f\\xc3\\xa9\\\\x"},
  };
  for (const Case& c : cases) {
    const Asked asked = ask_once(c.input);
    EXPECT_EQ(asked.answer, 9) << c.input;
    EXPECT_EQ(asked.out, "n : n : ") << c.input;
    EXPECT_EQ(asked.err, std::string("renumber: invalid answer '") + c.shown +
                             "': expected a whole number from -2147483648 to 2147483647\n");
  }
}

TEST(Ask, ShortensALongBadAnswerInItsMessage) {
  // The message repeats 40 of the 5000 characters and then the dots, so its size does not follow
  // the input's.
  const Asked asked = ask_once(std::string(5000, 'x') + "\n1");
  EXPECT_EQ(asked.answer, 1);
  EXPECT_NE(asked.err.find("'" + std::string(40, 'x') + "...'"), std::string::npos);
  EXPECT_LT(asked.err.size(), 200u);
}

// Leading zeros count for nothing, however many: the range is the number's.
TEST(Ask, ReadsAnyRunOfLeadingZeros) {
  const std::string zeros(100000, '0');
  // The same digits are in range after a minus and one too high without it, so the zeros must
  // neither use up the range nor hide the overflow.
  EXPECT_EQ(ask_once("-" + zeros + "2147483648").answer, -2147483647 - 1);
  const Asked asked = ask_once(zeros + "2147483648\n1");
  EXPECT_EQ(asked.answer, 1);
  EXPECT_EQ(asked.err, "renumber: invalid answer '" + zeros.substr(0, 40) +
                           "...': expected a whole number from -2147483648 to 2147483647\n");
}

TEST(Ask, EndOfInputGivesNoAnswer) {
  // "abc" is a bad word with nothing after it: the question finds the end when it is put again.
  for (const char* input : {"", "  \n ", "abc"}) {
    const Asked asked = ask_once(input);
    EXPECT_FALSE(asked.answer.has_value()) << input;
  }
}

// A read error, before a word or within one, is not the end of the input:
// it reaches the caller, whatever of the word was read.
TEST(Ask, PassesAReadErrorOn) {
  for (const char* input : {"", "  \n ", "12"}) {
    FailingInput failing(input, "Input/output error");
    std::istream in(&failing);
    // Without badbit in this mask the stream's own read functions would swallow an exception from
    // the buffer and only set the flag.
    in.exceptions(std::ios::badbit);
    std::ostringstream out;
    std::ostringstream err;
    try {
      ask(DialogueStreams{in, out, err}, "n : ");
      // Reached only when ask() returns, be it with 12 from the half-read word or with no answer.
      ADD_FAILURE() << "no error for '" << input << "'";
    } catch (const UnreadableInput& error) {
      EXPECT_STREQ(error.what(), "Input/output error");
    }
    EXPECT_EQ(out.str(), "n : ");
    // The part of a word read before the error is not reported as a bad answer either.
    EXPECT_EQ(err.str(), "");
  }
}

}  // namespace
