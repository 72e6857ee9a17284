#include "renaming/data_name.h"

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Takes `word` off the front of `text`, when it is there.
bool take(std::string_view& text, std::string_view word, bool case_blind) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (text[i] != word[i] && !(case_blind && lower(text[i]) == word[i])) return false;
  text.remove_prefix(word.size());
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Takes the digits off the front of `text` into `digits`; false when there are none.
bool take_digits(std::string_view& text, std::string_view& digits) {
  std::size_t n = 0;
  while (n < text.size() && is_digit(text[n])) ++n;
  digits = text.substr(0, n);
  text.remove_prefix(n);
  return n > 0;
}

// The number that `digits` spell, or kPastRange for any past the range.
std::int64_t value(std::string_view digits) {
  std::int64_t number = 0;
  for (const char c : digits) {
    number = number * 10 + (c - '0');
    if (number >= DataName::kPastRange) return DataName::kPastRange;
  }
  return number;
}

// Two digits at least: "07", "10", "100"; not "7" or "007".
bool own_file_width(std::string_view digits) {
  return digits.size() == 2 || (digits.size() > 2 && digits[0] != '0');
}

std::string two_digits_at_least(std::int64_t number) {
  return (number >= 0 && number < 10 ? "0" : "") + std::to_string(number);
}

}  // namespace

std::optional<DataName> parse_data_name(std::string_view name, bool case_blind) {
  std::string_view rest = name;
  std::string_view subtask_digits;
  std::string_view file_digits;
  const bool flat = !take(rest, "subtask", case_blind);
  if (!flat && !(take_digits(rest, subtask_digits) && take(rest, "_", false))) return std::nullopt;
  if (!take_digits(rest, file_digits) || !take(rest, ".txt", case_blind) || !rest.empty())
    return std::nullopt;
  return DataName{flat, flat ? 0 : value(subtask_digits), value(file_digits),
                  own_file_width(file_digits) && (flat || subtask_digits[0] != '0')};
}

std::string flat_name(std::int64_t file_no) { return two_digits_at_least(file_no) + ".txt"; }

std::string subtask_name(std::int64_t subtask_no, std::int64_t file_no) {
  return "subtask" + std::to_string(subtask_no) + "_" + two_digits_at_least(file_no) + ".txt";
}

std::string own_name(const DataName& name) {
  return name.flat ? flat_name(name.file_no) : subtask_name(name.subtask_no, name.file_no);
}
