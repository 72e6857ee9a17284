#include "record/spellings.h"

#include <cstring>
#include <iterator>

namespace {

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
char flipped(char c) {
  if (is_upper(c)) return static_cast<char>(c - 'A' + 'a');
  if (is_lower(c)) return static_cast<char>(c - 'a' + 'A');
  return c;
}

std::string lowered(std::string_view name) {
  std::string text(name);
  for (char& c : text)
    if (is_upper(c)) c = flipped(c);
  return text;
}

// A spelling of `name` that is neither it nor the composed `source`: its
// first letter's case flipped, and its last's too where that alone gives
// `source`. Every source has letters at both ends of ".txt".
std::string other_spelling(std::string_view name, const std::string& source) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string text(name);
  const std::size_t first = text.find_first_of(kLetters);
  const std::size_t last = text.find_last_of(kLetters);
  text[first] = flipped(text[first]);
  if (text == source) text[last] = flipped(text[last]);
  return text;
}

}  // namespace

void note_spelling(const PassPlan& plan, std::string_view name, Spellings& spellings) {
  bool upper = false;
  for (const char c : name) upper = upper || is_upper(c);
  if (!upper) return;  // every composed source is lower case
  const auto number = plan.source_number(lowered(name));
  if (!number) return;
  // Two spellings of one number: names that differ in case are other files.
  const auto noted = spellings.emplace(*number, name);
  if (!noted.second) noted.first->second.clear();
}

void keep_where_case_blind(Folder& folder, Spellings& spellings) {
  for (auto at = spellings.begin(); at != spellings.end();)
    at = at->second.empty() ? spellings.erase(at) : std::next(at);
  if (spellings.empty()) return;
  // Not listed: a folder that holds it holds it under another spelling.
  const std::string& name = spellings.begin()->second;
  if (!folder.has(other_spelling(name, lowered(name)).c_str())) spellings.clear();
}

bool fits_spelling(const PassPlan& plan, std::int64_t number, std::string_view name) {
  if (!plan.holds(number)) return false;
  const command_line line = plan.command(number);
  return name != line.source && lowered(name) == line.source;
}

command_line respelled(const command_line& line, const Spellings& spellings, std::int64_t number) {
  const auto spelling = spellings.find(number);
  if (spelling == spellings.end()) return line;
  const std::string& name = spelling->second;
  const std::size_t length = std::strlen(line.target);
  if (name.size() != length) return line;
  // The target comes last in the line's text.
  command_line result = line;
  std::memcpy(result.target, name.data(), length);
  std::memcpy(result.text + result.length - static_cast<int>(length), name.data(), length);
  return result;
}
