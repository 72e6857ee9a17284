#include "record/run_record.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "text/escaped_text.h"
#include "text/whole_number.h"

namespace {

const char kHeader[] = "renumber run record 3";
const char kHeaderWithoutSources[] = "renumber run record 2";
const char kHeaderWithoutIdentity[] = "renumber run record 1";

const char* end_word(RunEnd end) {
  switch (end) {
    case RunEnd::finished:
      return "finished";
    case RunEnd::interrupted:
      return "interrupted";
    case RunEnd::input_ended:
      return "input-ended";
  }
  return "";
}

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t blank = line.find(' ');
    words.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
  return words;
}

// A whole number as written: an optional minus, then at most 18 digits with
// no leading zero, in [low, high].
std::optional<std::int64_t> number_in(std::string_view word, std::int64_t low, std::int64_t high) {
  NumberForm form;
  form.minus = true;
  form.leading_zeros = false;
  form.most_digits = 18;
  return whole_number(word, form, low, high);
}

std::optional<std::int32_t> answer_in(std::string_view word) {
  const auto value = number_in(word, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max());
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  ParsedRecord parse() {
    // A tail not written whole is not the record's: a line cut short, or
    // from a NUL on, where the file grew but its data never reached the disk.
    const std::string_view written = text_.substr(0, text_.find('\0'));
    const std::size_t line_end = written.rfind('\n');
    const std::size_t length = line_end == std::string_view::npos ? 0 : line_end + 1;
    if (length == 0 && !begins_header(written)) return fail("line 1: not a record of renumber's");
    text_ = text_.substr(0, length);
    RunRecord record;
    // The marks of an undo begun come last.
    const std::string mark = '\n' + undo_mark();
    while (text_.size() > mark.size() && text_.substr(text_.size() - mark.size()) == mark) {
      record.undo_begun = true;
      text_.remove_suffix(mark.size() - 1);
    }
    for (std::size_t at = 0; at < text_.size();) {
      const std::size_t end = text_.find('\n', at);
      line_ = text_.substr(at, end - at);
      at = end + 1;
      ++line_no_;
      if (!take_line(record)) return fail_here();
    }
    // Its write came before its renames: cut short, it never began.
    if (!record.passes.empty() && !taken_seen_) record.passes.pop_back();
    return ParsedRecord{std::move(record), "", length};
  }

 private:
  ParsedRecord fail(std::string problem) const { return ParsedRecord{std::nullopt, problem, 0}; }
  // Whether `piece`, with no line end, may be the start of a record's first line.
  static bool begins_header(std::string_view piece) {
    for (const std::string_view header : {kHeader, kHeaderWithoutIdentity})
      if (header.substr(0, piece.size()) == piece) return true;
    return false;
  }
  ParsedRecord fail_here() const {
    return fail("line " + std::to_string(line_no_) + ": " + problem_);
  }
  bool wrong(const char* problem) {
    problem_ = problem;
    return false;
  }

  bool take_line(RunRecord& record) {
    if (line_no_ == 1) {
      with_sources_ = line_ == kHeader;
      with_identity_ = with_sources_ || line_ == kHeaderWithoutSources;
      return with_identity_ || line_ == kHeaderWithoutIdentity ||
             wrong("not a record of renumber's");
    }
    // A word for every source: read as it stands, not cut into words first.
    if (line_.substr(0, 4) == "ids " && taken_seen_ && !record.passes.empty() && !record.end) {
      PassRecord& pass = record.passes.back();
      if (pass.sources && pass.ids.empty() && pass.made.empty() && pass.failed.empty()) {
        ended_ = false;
        return take_ids(pass);
      }
    }
    const std::vector<std::string_view> words = words_of(line_);
    const std::string_view key = words.empty() ? std::string_view() : words[0];
    if (line_no_ == 2) {
      if (key != "folder" || line_.size() < 8) return wrong("expected the folder's path");
      const auto folder = unescaped(line_.substr(7));
      if (!folder) return wrong("the folder's path is garbled");
      record.folder = *folder;
      return true;
    }
    if (line_no_ == 3 && with_identity_) {
      if (key != "identity" || words.size() != 2) return wrong("expected the folder's identity");
      const auto identity = unescaped(words[1]);
      if (!identity || identity->empty()) return wrong("the folder's identity is garbled");
      if (*identity != "-") record.identity = *identity;
      return true;
    }
    if (line_no_ == 4 && with_identity_ && key == "began") {
      const auto began = words.size() == 2
                             ? number_in(words[1], 0, std::numeric_limits<std::int64_t>::max())
                             : std::nullopt;
      if (!began) return wrong("the run's beginning is garbled");
      record.began = *began;
      return true;
    }
    if (record.end) return wrong("a line after the run's end");
    if (key == "pass") return take_pass(words, record);
    if (record.passes.empty()) return wrong("expected a pass");
    PassRecord& pass = record.passes.back();
    if (key == "done" && with_identity_ && !taken_seen_) {
      if (done_seen_) return wrong("a second list of renames done");
      done_seen_ = true;
      const auto done = words.size() == 2 ? NumberSet::parse(words[1]) : std::nullopt;
      if (!done || done->empty()) return wrong("the list of renames done is garbled");
      if (!in_pass(pass, *done)) return wrong("a target out of range");
      pass.done = *done;
      return true;
    }
    if (key == "spelled" && !taken_seen_) return take_spelled(words, pass);
    if (key == "taken") {
      if (taken_seen_) return wrong("a second list of taken targets");
      taken_seen_ = true;
      const auto taken = words.size() == 2 ? NumberSet::parse(words[1]) : std::nullopt;
      if (!taken) return wrong("the list of taken targets is garbled");
      if (!taken->empty() && !in_pass(pass, *taken)) return wrong("a target out of range");
      pass.taken = *taken;
      bool within = true;
      pass.done.each([&](std::int64_t number) { within = within && pass.taken.contains(number); });
      if (!within) return wrong("a rename done that is not among the taken targets");
      return true;
    }
    if (!taken_seen_) return wrong("expected the list of taken targets");
    if (key == "sources" && with_sources_ && !pass.sources && pass.made.empty() && pass.failed.empty()) {
      const auto sources = words.size() == 2 ? NumberSet::parse(words[1]) : std::nullopt;
      if (!sources) return wrong("the list of sources is garbled");
      if (!sources->empty() && !in_pass(pass, *sources)) return wrong("a source out of range");
      pass.sources = *sources;
      return true;
    }
    if (key == "ids" && pass.sources && pass.ids.empty() && pass.made.empty() &&
        pass.failed.empty())
      return wrong("the list of ids is garbled");
    if (key == "made" && with_identity_) {
      const auto number = words.size() == 2 ? number_in(words[1], pass.plan.first_no(),
                                                        pass.plan.end_no() - 1)
                                            : std::nullopt;
      if (!number ||
          !(pass.taken.contains(*number) || (pass.sources && !pass.sources->contains(*number))))
        return wrong("a rename made that its pass foresaw");
      pass.made.add(*number);
      return true;
    }
    if (key == "failed") {
      const auto number = words.size() == 2 ? number_in(words[1], pass.plan.first_no(),
                                                        pass.plan.end_no() - 1)
                                            : std::nullopt;
      if (!number) return wrong("a failed rename out of range");
      pass.failed.add(*number);
      return true;
    }
    if (key == "end") {
      const auto reached =
          words.size() == 3 ? number_in(words[2], 0, pass.plan.end_no() - 1) : std::nullopt;
      if (!reached) return wrong("the run's end is garbled or out of range");
      for (const RunEnd end : {RunEnd::finished, RunEnd::interrupted, RunEnd::input_ended})
        if (words[1] == end_word(end)) record.end = end;
      if (!record.end) return wrong("the run's end is garbled or out of range");
      record.reached = *reached;
      return true;
    }
    return wrong("not a line of a record");
  }

  bool take_spelled(const std::vector<std::string_view>& words, PassRecord& pass) {
    const auto number = words.size() == 3 ? number_in(words[1], pass.plan.first_no(),
                                                      pass.plan.end_no() - 1)
                                          : std::nullopt;
    const auto name = number ? unescaped(words[2]) : std::nullopt;
    if (!name || !fits_spelling(pass.plan, *number, *name) ||
        !pass.spelled.emplace(*number, *name).second)
      return wrong("a spelling garbled or of no source");
    return true;
  }

  // One id per source, the first as it is, each next as its difference
  // from the one before ("ids 1835017 +1 +1 -3"), read a word at a time
  // straight into runs: the line holds a word for every source.
  bool take_ids(PassRecord& pass) {
    NumberForm form;
    form.leading_zeros = false;
    form.most_digits = 20;
    std::string_view rest = line_.substr(4);
    std::uint64_t id = 0;
    bool first = true;
    bool garbled = false;
    pass.sources->each([&](std::int64_t number) {
      if (garbled) return;
      if (rest.empty() && !first) {
        garbled = true;
        return;
      }
      const std::size_t blank = rest.find(' ');
      std::string_view word = rest.substr(0, blank);
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
      if (blank == std::string_view::npos) ended_ = true;
      bool up = true;
      if (!first) {
        if (word.empty() || (word[0] != '+' && word[0] != '-')) {
          garbled = true;
          return;
        }
        up = word[0] == '+';
        word.remove_prefix(1);
      }
      const auto value = whole_number(word, form, 0, std::numeric_limits<std::int64_t>::max());
      if (!value) {
        garbled = true;
        return;
      }
      const auto step = static_cast<std::uint64_t>(*value);
      id = first ? step : up ? id + step : id - step;
      first = false;
      pass.ids.append(number, id);
    });
    // As many words as sources: the last one ends the line.
    if (garbled || pass.sources->empty() || !ended_) {
      pass.ids.clear();
      return wrong("the list of ids is garbled");
    }
    return true;
  }

  // The runs ascend: their ends bound them all.
  static bool in_pass(const PassRecord& pass, const NumberSet& numbers) {
    return pass.plan.holds(numbers.smallest()) && pass.plan.holds(numbers.largest());
  }

  bool take_pass(const std::vector<std::string_view>& words, RunRecord& record) {
    if (!record.passes.empty() && !taken_seen_) return wrong("expected the list of taken targets");
    taken_seen_ = false;
    done_seen_ = false;
    if (words.size() < 3) return wrong("a pass without its answers");
    PassPlan::Kind kind;
    if (words[1] == "flat" && record.passes.empty() && words.size() == 4) {
      kind = PassPlan::Kind::flat;
    } else if (words[1] == "subtasks" &&
               (record.passes.empty() ||
                record.passes.back().plan.kind() == PassPlan::Kind::flat)) {
      kind = PassPlan::Kind::subtasks;
    } else {
      return wrong("not a pass of a run");
    }
    const auto mode = answer_in(words[2]);
    if (!mode) return wrong("an answer out of range");
    std::vector<std::int32_t> counts;
    for (std::size_t i = 3; i < words.size(); ++i) {
      const auto count = answer_in(words[i]);
      if (!count) return wrong("an answer out of range");
      counts.push_back(*count);
    }
    const std::int64_t first_no = record.passes.empty() ? 1 : record.passes.back().plan.end_no();
    record.passes.push_back(PassRecord{PassPlan(kind, *mode, std::move(counts), first_no), {}, {},
                                       {}, {}, std::nullopt, {}, {}});
    if (record.passes.back().plan.planned() == 0) return wrong("a pass with nothing to rename");
    return true;
  }

  std::string_view text_;
  std::string_view line_;
  int line_no_ = 0;
  bool with_identity_ = false;  // a record that names its folder's identity
  bool with_sources_ = false;   // a record of the current version
  bool taken_seen_ = false;
  bool done_seen_ = false;
  bool ended_ = false;  // take_ids() has read the line's last word
  std::string problem_;
};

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

void append_pass_lines(const PassRecord& pass, std::string& text) {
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
  if (!pass.ids.empty() && pass.sources) append_ids(*pass.sources, pass.ids, text);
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

ParsedRecord parse_record(std::string_view text) { return Parser(text).parse(); }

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
