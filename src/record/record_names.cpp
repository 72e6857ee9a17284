/*
 * Turns record numbers into entry names and back. record_entry() and record_number() are each
 * other's inverse and must change together; names_a_record() and record_numbers() judge names
 * through record_number() alone.
 */
#include "record/record_names.h"

#include <algorithm>
#include <limits>

#include "text/whole_number.h"

namespace {

constexpr std::string_view kSuffix = ".record";

}  // namespace

std::string record_stem(std::string_view file_name) {
  if (file_name.size() >= kSuffix.size() &&
      file_name.substr(file_name.size() - kSuffix.size()) == kSuffix)
    file_name.remove_suffix(kSuffix.size());
  return std::string(file_name);
}

std::string record_entry(std::string_view stem, std::uint64_t number) {
  std::string entry(stem);
  if (number > 0) entry += '.' + std::to_string(number);
  return entry += kSuffix;
}

std::optional<std::uint64_t> record_number(std::string_view stem, std::string_view entry) {
  // The length is checked first: where stem and suffix overlap in a short entry, the length of the
  // middle would wrap below zero.
  if (entry.size() < stem.size() + kSuffix.size() || entry.substr(0, stem.size()) != stem ||
      entry.substr(entry.size() - kSuffix.size()) != kSuffix)
    return std::nullopt;
  std::string_view middle = entry.substr(stem.size(), entry.size() - stem.size() - kSuffix.size());
  if (middle.empty()) return 0;
  // ".N", N without leading zeros, small enough never to wrap.
  if (middle[0] != '.') return std::nullopt;
  NumberForm form;
  form.leading_zeros = false;
  form.most_digits = 18;
  // From 1 up, so that number 0 has one name: for stem "ab", "ab.12.record" gives 12, but
  // "ab.0.record" is none of its records.
  const auto number =
      whole_number(middle.substr(1), form, 1, std::numeric_limits<std::int64_t>::max());
  if (!number) return std::nullopt;
  return static_cast<std::uint64_t>(*number);
}

bool names_a_record(std::string_view entry) {
  const std::string_view stem = entry.substr(0, entry.find('.'));
  return !stem.empty() && record_number(stem, entry).has_value();
}

std::vector<std::uint64_t> record_numbers(std::string_view stem,
                                          const std::vector<std::string>& entries) {
  std::vector<std::uint64_t> numbers;
  for (const std::string& entry : entries)
    if (const auto number = record_number(stem, entry)) numbers.push_back(*number);
  // By value, since as text 10 would come before 9.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}
