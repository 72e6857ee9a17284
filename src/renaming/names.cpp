/*
 * Turns file names into numbers and numbers into names. The parsers peel known parts off a view of
 * the name, front to back, and give nothing at the first part that does not fit. The writers chain
 * put() and write_padded_number() through the caller's buffer, each taking up where the one before
 * ended, and ended() closes the name with its NUL. The string forms go through the same writer, so
 * a name is spelt alike wherever it is made.
 */
#include "renaming/names.h"

#include <cstring>
#include <limits>

#include "renaming/padded_number.h"
#include "text/whole_number.h"

namespace {

constexpr std::string_view kSubtask = "subtask";
constexpr std::string_view kJoin = "_";
constexpr std::string_view kData = ".txt";
constexpr std::string_view kTarget = ".";

std::string_view target_end(TargetKind kind) { return kind == TargetKind::in ? ".in" : ".out"; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Takes `word` off the front of `text`, when it is there.
bool take(std::string_view& text, std::string_view word, bool case_blind) {
  // A `text` that does not match is left as it was, which lets parse_data_name() go on with the
  // whole name as a flat one.
  if (text.size() < word.size()) return false;
  // Just `text` is lowered, so a `word` compared case-blind must itself be in lower case.
  for (std::size_t i = 0; i < word.size(); ++i)
    if (text[i] != word[i] && !(case_blind && lower(text[i]) == word[i])) return false;
  text.remove_prefix(word.size());
  return true;
}

bool take_end(std::string_view& text, std::string_view end) {
  if (text.size() < end.size() || text.substr(text.size() - end.size()) != end) return false;
  text.remove_suffix(end.size());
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
  // The largest number kept is 2147483647; 2147483648 gives kPastRange, as does anything longer,
  // so numbers past the range are not told apart.
  return whole_number(digits, NumberForm{}, 0, DataName::kPastRange - 1)
      .value_or(DataName::kPastRange);
}

// A file's number has kFileWidth digits at least: "07", "10", "100"; not "7" or "007".
bool own_file_width(std::string_view digits) {
  constexpr std::size_t width = kFileWidth;
  return digits.size() == width || (digits.size() > width && digits[0] != '0');
}

// A subtask's number has no leading zero.
bool own_subtask_width(std::string_view digits) { return digits[0] != '0'; }

// Copies no NUL; the pointer returned is where the next part goes.
char* put(char* out, std::string_view part) {
  std::memcpy(out, part.data(), part.size());
  return out + part.size();
}

std::size_t ended(char* out, char* end) {
  *end = '\0';
  return static_cast<std::size_t>(end - out);
}

static_assert(kNameRoom >= SetNaming::kPrefixRoom, "a source's prefix is copied whole");

}  // namespace

std::optional<DataName> parse_data_name(std::string_view name, bool case_blind) {
  std::string_view rest = name;
  std::string_view subtask_digits;
  std::string_view file_digits;
  const bool flat = !take(rest, kSubtask, case_blind);
  if (!flat && !(take_digits(rest, subtask_digits) && take(rest, kJoin, false)))
    return std::nullopt;
  // The last test refuses a name with more after the ending, such as "01.txt.bak".
  if (!take_digits(rest, file_digits) || !take(rest, kData, case_blind) || !rest.empty())
    return std::nullopt;
  // In the flat set `subtask_digits` is empty, so `flat` is tested first: own_subtask_width()
  // reads the first digit.
  return DataName{flat, flat ? 0 : value(subtask_digits), value(file_digits),
                  own_file_width(file_digits) && (flat || own_subtask_width(subtask_digits))};
}

std::size_t write_source_name(char* out, const SetNaming& set, std::int64_t file_no) {
  // The copy has a fixed size whatever the prefix's length; the digits then overwrite what lies
  // past its real end.
  std::memcpy(out, set.source_prefix(), SetNaming::kPrefixRoom);  // kNameRoom holds it
  char* const end = out + set.source_prefix_length();
  return ended(out, put(write_padded_number(end, file_no, set.file_width()), kData));
}

std::size_t write_target_name(char* out, std::int64_t number, TargetKind kind) {
  // A width of 1 adds no zeros: 7 gives ".7.in", 12 gives ".12.in".
  return ended(out, put(write_padded_number(put(out, kTarget), number, 1), target_end(kind)));
}

std::string source_name(const SetNaming& set, std::int64_t file_no) {
  char name[kNameRoom];
  return std::string(name, write_source_name(name, set, file_no));
}

// The kind is no part of a source's name.
std::string flat_name(std::int64_t file_no) {
  return source_name(SetNaming::flat(kFileWidth, TargetKind::in), file_no);
}

std::string subtask_name(std::int64_t subtask_no, std::int64_t file_no) {
  return source_name(SetNaming::subtask(subtask_no, kFileWidth, TargetKind::in), file_no);
}

std::string own_name(const DataName& name) {
  return name.flat ? flat_name(name.file_no) : subtask_name(name.subtask_no, name.file_no);
}

std::optional<std::int64_t> parse_target_name(std::string_view name, TargetKind kind) {
  // The front dot is gone before the ending is looked for, so ".in" fails: the "in" left is
  // shorter than the ending.
  if (!take(name, kTarget, false) || !take_end(name, target_end(kind))) return std::nullopt;
  NumberForm form;
  form.leading_zeros = false;
  return whole_number(name, form, 1, std::numeric_limits<std::int64_t>::max());
}

bool may_be_target(std::string_view name) { return name.substr(0, kTarget.size()) == kTarget; }
