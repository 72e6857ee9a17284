#include "record/run_record.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "record/record_parser.h"
#include "record/record_words.h"
#include "text/escaped_text.h"

namespace {

// Calls visit(word) for each word of the ids line after "ids": the first id
// as it is, each next as "+D" or "-D" from the one before.
template <typename Visit>
void each_id_word(const NumberSet& sources, const IdRuns& ids, Visit visit) {
  char word[24];
  std::uint64_t last = 0;
  bool first = true;
  sources.each([&](std::int64_t number) {
    const std::uint64_t id = ids.at(number);
    char* end = word + sizeof word;
    char* at = end;
    std::uint64_t value = first ? id : id >= last ? id - last : last - id;
    do {
      *--at = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    if (!first) *--at = id >= last ? '+' : '-';
    visit(std::string_view(at, static_cast<std::size_t>(end - at)));
    last = id;
    first = false;
  });
}

// The ids line, measured first so that the text grows once: it holds a word
// for every source.
void append_ids(const NumberSet& sources, const IdRuns& ids, std::string& text) {
  std::size_t length = 4;  // "ids" and the line's end
  each_id_word(sources, ids, [&length](std::string_view word) { length += word.size() + 1; });
  text.reserve(text.size() + length);
  text += "ids";
  each_id_word(sources, ids, [&text](std::string_view word) {
    text += ' ';
    text += word;
  });
  text += '\n';
}

}  // namespace

std::string record_start(std::string_view folder, std::string_view identity,
                         std::optional<std::int64_t> began) {
  std::string text = std::string(kHeader) + "\nfolder " + escaped(folder, Escape::control) +
                     "\nidentity " + escaped(identity.empty() ? "-" : identity, Escape::word) +
                     '\n';
  if (began) text += "began " + std::to_string(*began) + '\n';
  return text;
}

std::string pass_lines(const PassRecord& pass) {
  std::string text;
  append_pass_lines(pass, text);
  return text;
}

void append_pass_lines(const PassRecord& pass, std::string& text, bool with_ids) {
  const PassPlan& plan = pass.plan;
  text += plan.kind() == PassPlan::Kind::flat ? "pass flat " : "pass subtasks ";
  text += std::to_string(plan.mode());
  for (const std::int32_t count : plan.counts()) text += ' ' + std::to_string(count);
  text += '\n';
  if (!pass.done.empty()) text += "done " + pass.done.text() + '\n';
  for (const auto& [number, name] : pass.spelled)
    text += "spelled " + std::to_string(number) + ' ' + escaped(name, Escape::word) + '\n';
  text += "taken " + pass.taken.text() + '\n';
  if (pass.sources) text += "sources " + pass.sources->text() + '\n';
  if (with_ids && !pass.ids.empty() && pass.sources) append_ids(*pass.sources, pass.ids, text);
}

void each_ids_piece(const NumberSet& sources, const IdRuns& ids, std::size_t room,
                    const std::function<void(std::string_view)>& piece) {
  std::string text = "ids";
  text.reserve(room + 32);
  each_id_word(sources, ids, [&](std::string_view word) {
    if (text.size() + word.size() + 1 > room) {
      piece(text);
      text.clear();
    }
    text += ' ';
    text += word;
  });
  text += '\n';
  piece(text);
}

std::string failed_line(std::int64_t number) { return "failed " + std::to_string(number) + '\n'; }

std::string made_line(std::int64_t number) { return "made " + std::to_string(number) + '\n'; }

std::string end_line(RunEnd end, std::int64_t reached) {
  return std::string("end ") + end_word(end) + ' ' + std::to_string(reached) + '\n';
}

std::string undo_mark() { return "undo\n"; }

std::string record_text(const RunRecord& record) {
  std::string text = record_start(record.folder, record.identity, record.began);
  for (const PassRecord& pass : record.passes) {
    text += pass_lines(pass);
    pass.made.each([&](std::int64_t number) { text += made_line(number); });
    pass.failed.each([&](std::int64_t number) { text += failed_line(number); });
  }
  if (record.end) text += end_line(*record.end, record.reached);
  if (record.undo_begun) text += undo_mark();
  return text;
}

ParsedRecord parse_record(std::string_view text) {
  RecordParser parser;
  parser.feed(text);
  return parser.finish();
}

FileId PassRecord::id_of(std::int64_t number) const {
  if (ids.empty() || !sources || !sources->contains(number)) return 0;
  return ids.at(number);
}

namespace {

// FNV-1a, 64 bits, as "3f2a9c0d1b7e6a55.record": what it was made of, kept
// inside the record, settles a clash.
std::string hashed_record_name(std::string_view made_of) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : made_of) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.record", static_cast<unsigned long long>(hash));
  return name;
}

}  // namespace

std::string record_file_name(std::string_view folder) { return hashed_record_name(folder); }

std::string identity_record_file_name(std::string_view identity) {
  // A full path begins with a separator or a drive, never as an identity
  // does: no folder's path names its records as an identity would.
  return hashed_record_name(identity);
}
