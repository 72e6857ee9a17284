/*
 * Checks the reading of 64-bit whole numbers from text, both in one call on a complete word and
 * through a reader fed a byte at a time and asked for its number at the end. A NumberForm sets
 * which signs, leading zeros and digit counts are accepted; low and high bound the value. A word
 * that breaks either gives nullopt, not a clamped number.
 */
#include "text/whole_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

NumberForm form(bool minus, bool plus, bool leading_zeros, std::size_t most_digits = 100) {
  NumberForm form;
  form.minus = minus;
  form.plus = plus;
  form.leading_zeros = leading_zeros;
  form.most_digits = most_digits;
  return form;
}

TEST(WholeNumber, ReadsEachFormWithinItsRange) {
  const NumberForm plain = form(false, false, true);
  const NumberForm signed_ = form(true, true, true);
  // Eighteen digits always fit in 64 bits, so the 19-digit row below fails on its length although
  // its value is under kMax.
  const NumberForm record = form(true, false, false, 18);
  struct Case {
    const char* text;
    NumberForm form;
    std::int64_t low;
    std::int64_t high;
    std::optional<std::int64_t> number;
  };
  // 18446744073709551617 is 2^64 + 1, which unsigned 64-bit arithmetic would wrap to an acceptable
  // 1. kMin has a magnitude one above kMax, so it cannot be built as a positive int64 and then
  // negated. The byte b7 is '7' with its high bit set and must not pass for a digit.
  const Case cases[] = {
      {"0", plain, 0, 9, 0},
      {"007", plain, 0, 9, 7},
      {"007", record, 0, 9, std::nullopt},
      {"0", record, 0, 9, 0},
      {"-0", record, 0, 9, 0},
      {"-7", plain, -9, 9, std::nullopt},
      {"+7", record, -9, 9, std::nullopt},
      {"+7", signed_, -9, 9, 7},
      {"-7", signed_, -9, 9, -7},
      {"-", signed_, -9, 9, std::nullopt},
      {"", plain, 0, 9, std::nullopt},
      {"+-7", signed_, -9, 9, std::nullopt},
      {"7-", signed_, -9, 9, std::nullopt},
      {" 7", plain, 0, 9, std::nullopt},
      {"7\xb7", plain, 0, 9, std::nullopt},
      {"10", plain, 0, 9, std::nullopt},
      {"-10", signed_, -9, 9, std::nullopt},
      {"5", plain, 6, 9, std::nullopt},
      {"123456789012345678", record, 0, kMax, 123456789012345678},
      {"1234567890123456789", record, 0, kMax, std::nullopt},
      {"9223372036854775807", plain, 0, kMax, kMax},
      {"9223372036854775808", plain, 0, kMax, std::nullopt},
      {"-9223372036854775808", signed_, kMin, kMax, kMin},
      {"-9223372036854775809", signed_, kMin, kMax, std::nullopt},
      {"18446744073709551617", plain, 0, kMax, std::nullopt},
      {"99999999999999999999999999", signed_, kMin, kMax, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(whole_number(c.text, c.form, c.low, c.high), c.number) << c.text;
}

// A word of any length is read in constant memory: its value stops at the
// range, its leading zeros count for nothing.
TEST(WholeNumber, ReadsAWordOfAnyLengthAByteAtATime) {
  const NumberForm signed_ = form(true, true, true, std::numeric_limits<std::size_t>::max());
  NumberReader zeros(signed_, -5, 5);
  zeros.take('-');
  for (int i = 0; i < 1000000; ++i) zeros.take('0');
  zeros.take('5');
  EXPECT_EQ(zeros.number(), -5);
  // The range is passed by the 19th nine, and the later digits must not bring the number back.
  NumberReader nines(signed_, kMin, kMax);
  for (int i = 0; i < 1000000; ++i) nines.take('9');
  EXPECT_EQ(nines.number(), std::nullopt);
}

}  // namespace
