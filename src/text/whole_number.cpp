/*
 * Checks and converts a word in one pass over its bytes. take() notes the sign, the digits and
 * anything out of place without reporting it, and number() judges the whole afterwards;
 * whole_number() does both for a string at hand.
 */
#include "text/whole_number.h"

namespace {

// |value| without overflow: 2^63 for the lowest.
std::uint64_t magnitude_of(std::int64_t value) {
  // Negating the lowest value as a signed number would overflow; in unsigned arithmetic -5 gives 0
  // - (2^64 - 5) = 5.
  return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                   : static_cast<std::uint64_t>(value);
}

}  // namespace

NumberReader::NumberReader(NumberForm form, std::int64_t low, std::int64_t high)
    : form_(form), low_(low), high_(high) {
  const std::uint64_t a = magnitude_of(low);
  const std::uint64_t b = magnitude_of(high);
  cap_ = (a > b ? a : b) + 1;
}

void NumberReader::take(char c) {
  const bool first = taken_++ == 0;
  if (first && ((c == '-' && form_.minus) || (c == '+' && form_.plus))) {
    negative_ = c == '-';
    return;
  }
  if (c < '0' || c > '9') {
    spoiled_ = true;
    return;
  }
  if (digits_++ == 0) zero_first_ = c == '0';
  const auto digit = static_cast<std::uint64_t>(c - '0');
  // A value past the range sticks at cap_. For -2147483648 to 2147483647 cap_ is 2147483649, and
  // 9999999999 ends there instead of growing on.
  magnitude_ = magnitude_ > (cap_ - digit) / 10 ? cap_ : magnitude_ * 10 + digit;
}

std::optional<std::int64_t> NumberReader::number() const {
  if (spoiled_ || digits_ == 0 || digits_ > form_.most_digits) return std::nullopt;
  // Without leading_zeros "0" still passes, while "00" and "07" do not.
  if (zero_first_ && digits_ > 1 && !form_.leading_zeros) return std::nullopt;
  constexpr std::uint64_t kHighest = std::numeric_limits<std::int64_t>::max();
  // A minus allows one more, 2^63, which the unsigned negation below turns into the lowest int64
  // value.
  if (magnitude_ > kHighest + (negative_ ? 1u : 0u)) return std::nullopt;
  const std::int64_t value = negative_ ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude_)
                                       : static_cast<std::int64_t>(magnitude_);
  if (value < low_ || value > high_) return std::nullopt;
  return value;
}

std::optional<std::int64_t> whole_number(std::string_view text, NumberForm form,
                                         std::int64_t low, std::int64_t high) {
  NumberReader reader(form, low, high);
  for (const char c : text) reader.take(c);
  return reader.number();
}
