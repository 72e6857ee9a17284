/*
 * Builds a RunRecord from text that comes in pieces cut anywhere. feed() splits it into lines: an
 * ids line goes word by word through take_id_words(), the others are gathered in line_buffer_ and
 * go through end_line() and take() to take_line(), which checks each against what came before it.
 * The first wrong line sets failed_, and later pieces are then ignored. finish() comes last, once:
 * it drops what was cut short and moves the record out, or gives the number of the wrong line with
 * its problem.
 */
#include "record/record_parser.h"

#include <limits>
#include <vector>

#include "record/record_words.h"
#include "text/escaped_text.h"
#include "text/whole_number.h"

namespace {

// The words are views into `line`, good only while its text stands. Two blanks in a row give an
// empty word between them, which the counts and number checks of the callers then meet.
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

// Whether `piece`, with no line end, may be the start of a record's first line.
bool begins_header(std::string_view piece) {
  // An empty piece begins every header, so a text of no bytes makes an empty record, not a foreign
  // file.
  for (const std::string_view header : {kHeader, kHeaderWithoutIdentity})
    if (header.substr(0, piece.size()) == piece) return true;
  return false;
}

}  // namespace

void RecordParser::feed(std::string_view piece) {
  // A tail not written whole is not the record's: a line cut short, or
  // from a NUL on, where the file grew but its data never reached the disk.
  if (cut_ || failed_) return;
  // What stands before the NUL is still read; the line it falls in never gets its end, so it is
  // not taken.
  const std::size_t nul = piece.find('\0');
  if (nul != std::string_view::npos) {
    piece = piece.substr(0, nul);
    cut_ = true;
  }
  while (!piece.empty() && !failed_) {
    const std::size_t end = piece.find('\n');
    const bool line_ends = end != std::string_view::npos;
    std::string_view part = piece.substr(0, end);
    // The ids line holds a word for every source: read a word at a time,
    // never whole.
    if (!in_ids_ && line_buffer_.size() < 4 && line_buffer_.size() + part.size() >= 4) {
      const std::size_t rest = 4 - line_buffer_.size();
      if (line_buffer_ + std::string(part.substr(0, rest)) == "ids " && ids_due()) {
        part.remove_prefix(rest);
        line_buffer_.clear();
        in_ids_ = true;
        // take() counts the other lines; this one never goes there, and problems are reported by
        // line number.
        ++line_no_;
      }
    }
    if (in_ids_) {
      take_id_words(part, line_ends);
    } else {
      line_buffer_ += part;
      if (line_ends) end_line();
    }
    // Only a line end moves length_. When a first piece of 30 bytes has its last line end at byte
    // 21, fed_ is 30 and length_ 21; if the next piece ends that line with its fifth byte, both
    // become 35.
    if (!line_ends) {
      fed_ += piece.size();
      break;
    }
    in_ids_ = false;
    fed_ += end + 1;
    length_ = fed_;
    piece.remove_prefix(end + 1);
  }
}

bool RecordParser::ids_due() {
  // With undo marks held back the line must go through end_line(), which replays them and so finds
  // them out of place.
  if (!taken_seen_ || record_.passes.empty() || record_.end || marks_ > 0) return false;
  const PassRecord& pass = record_.passes.back();
  if (!pass.sources || !pass.ids.empty() || !pass.made.empty() || !pass.failed.empty())
    return false;
  id_ = 0;
  first_id_ = true;
  // With no sources there is no word to expect, so an ids line is garbled from its start.
  ids_garbled_ = pass.sources->empty();
  next_source_ = pass.sources->next_from(0);
  word_.clear();
  return true;
}

void RecordParser::take_id_words(std::string_view part, bool line_ends) {
  std::size_t at = 0;
  for (std::size_t blank; (blank = part.find(' ', at)) != std::string_view::npos; at = blank + 1) {
    // The word may have begun in an earlier piece, so it is joined in word_ before it is read.
    word_.append(part.substr(at, blank - at));
    take_id_word();
  }
  word_.append(part.substr(at));
  if (!line_ends) {
    // No id is written with more digits: a longer word is garbled.
    if (word_.size() > 24) {
      // Noted, but not yet a failure: should the text stop within this line, finish() drops the
      // pass's ids and keeps the record.
      ids_garbled_ = true;
      word_.clear();
    }
    return;
  }
  take_id_word();
  // As many words as sources: the last one ends the line.
  if (ids_garbled_ || next_source_) {
    record_.passes.back().ids.clear();
    problem_ = "the list of ids is garbled";
    failed_ = true;
  }
}

void RecordParser::take_id_word() {
  std::string_view word = word_;
  const bool first = first_id_;
  first_id_ = false;
  bool up = true;
  // The first word is an id itself, each later one a signed step from the id before. For sources
  // 3, 4 and 7, "ids 100 +5 -2" gives 100, 105 and 103. A later word without a sign is garbled.
  if (!first && !word.empty() && (word[0] == '+' || word[0] == '-')) {
    up = word[0] == '+';
    word.remove_prefix(1);
  } else if (!first) {
    ids_garbled_ = true;
  }
  NumberForm form;
  form.leading_zeros = false;
  form.most_digits = 20;
  const auto value = ids_garbled_ || !next_source_
                         ? std::nullopt
                         : whole_number(word, form, 0, std::numeric_limits<std::int64_t>::max());
  word_.clear();
  if (!value) {
    ids_garbled_ = true;
    return;
  }
  const auto step = static_cast<std::uint64_t>(*value);
  // Unsigned arithmetic, so a step beyond either end wraps and is not undefined behaviour.
  id_ = first ? step : up ? id_ + step : id_ - step;
  PassRecord& pass = record_.passes.back();
  pass.ids.append(*next_source_, id_);
  next_source_ = pass.sources->next_from(*next_source_ + 1);
}

void RecordParser::end_line() {
  // The marks of an undo begun come last: held back until a line follows.
  if (line_no_ >= 1 && line_buffer_ == "undo") {
    ++marks_;
  } else {
    // take_line() knows no "undo" line, so the first one replayed fails, under its own line
    // number, since marks held back are not counted in line_no_.
    for (; marks_ > 0 && !failed_; --marks_) take("undo");
    if (!failed_) take(line_buffer_);
  }
  line_buffer_.clear();
}

void RecordParser::take(std::string_view line) {
  line_ = line;
  ++line_no_;
  if (!take_line(record_)) failed_ = true;
}

ParsedRecord RecordParser::finish() {
  // record_ may be half filled by now; none of it is handed out.
  if (failed_)
    return ParsedRecord{std::nullopt, "line " + std::to_string(line_no_) + ": " + problem_, 0};
  // Cut in the middle of its ids line, the pass has none.
  if (in_ids_) record_.passes.back().ids.clear();
  if (line_no_ == 0 && !begins_header(line_buffer_))
    return ParsedRecord{std::nullopt, "line 1: not a record of renumber's", 0};
  // Marks still held have no line after them, which is what makes them the marks of an undo begun.
  record_.undo_begun = marks_ > 0;
  // Its write came before its renames: cut short, it never began.
  if (!record_.passes.empty() && !taken_seen_) record_.passes.pop_back();
  return ParsedRecord{std::move(record_), "", length_};
}

bool RecordParser::take_line(RunRecord& record) {
  if (line_no_ == 1) {
    // The first line fixes which later lines are allowed: the current header allows them all, the
    // one without sources still has the identity, and the oldest has neither.
    with_sources_ = line_ == kHeader;
    with_identity_ = with_sources_ || line_ == kHeaderWithoutSources;
    return with_identity_ || line_ == kHeaderWithoutIdentity ||
           wrong("not a record of renumber's");
  }
  const std::vector<std::string_view> words = words_of(line_);
  const std::string_view key = words.empty() ? std::string_view() : words[0];
  if (line_no_ == 2) {
    // The path is everything after "folder ", 7 bytes, so 8 is the least length. It is cut from
    // the line, not taken from `words`, so that blanks in it survive.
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
    // "-" stands for an identity not known, and leaves record.identity unset.
    if (*identity != "-") record.identity = *identity;
    return true;
  }
  // Optional: a fourth line with another key goes on to the checks below.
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
  // Allowed only between the pass and its taken line, which checks the two lists against each
  // other.
  if (key == "done" && with_identity_ && !taken_seen_) {
    if (done_seen_) return wrong("a second list of renames done");
    done_seen_ = true;
    const auto done = words.size() == 2 ? NumberSet::parse(words[1]) : std::nullopt;
    if (!done || done->empty()) return wrong("the list of renames done is garbled");
    // in_pass() asks for the smallest and largest number, so an empty set is turned away before it
    // here and for the two lists below.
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
    // With 1 and 2 done but only 2 taken, 1 makes the record wrong.
    pass.done.each([&](std::int64_t number) { within = within && pass.taken.contains(number); });
    if (!within) return wrong("a rename done that is not among the taken targets");
    return true;
  }
  if (!taken_seen_) return wrong("expected the list of taken targets");
  // An empty list still sets pass.sources: a pass that found no source differs from one that
  // recorded no list.
  if (key == "sources" && with_sources_ && !pass.sources && pass.made.empty() && pass.failed.empty()) {
    const auto sources = words.size() == 2 ? NumberSet::parse(words[1]) : std::nullopt;
    if (!sources) return wrong("the list of sources is garbled");
    if (!sources->empty() && !in_pass(pass, *sources)) return wrong("a source out of range");
    pass.sources = *sources;
    return true;
  }
  // An ids line with a blank after its key was read in feed() already; what comes here is the bare
  // word.
  if (key == "ids" && pass.sources && pass.ids.empty() && pass.made.empty() &&
      pass.failed.empty())
    return wrong("the list of ids is garbled");
  if (key == "made" && with_identity_) {
    const auto number = words.size() == 2 ? number_in(words[1], pass.plan.first_no(),
                                                      pass.plan.end_no() - 1)
                                          : std::nullopt;
    // The same test as RecordKeeper::unforeseen(). With sources 1 to 3 and target 2 taken, 2 and 4
    // may stand as made, 1 may not. Without a list of sources, only taken targets may.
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
    // From 0, for a run that reached no rename, up to the last number of the latest pass, end_no()
    // being one past it.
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

bool RecordParser::take_spelled(const std::vector<std::string_view>& words, PassRecord& pass) {
  const auto number = words.size() == 3 ? number_in(words[1], pass.plan.first_no(),
                                                    pass.plan.end_no() - 1)
                                        : std::nullopt;
  const auto name = number ? unescaped(words[2]) : std::nullopt;
  // `number` is set wherever `name` is, so the order of these tests matters. emplace() refuses a
  // second spelling of the same source.
  if (!name || !fits_spelling(pass.plan, *number, *name) ||
      !pass.spelled.emplace(*number, *name).second)
    return wrong("a spelling garbled or of no source");
  return true;
}

// The runs ascend: their ends bound them all.
bool RecordParser::in_pass(const PassRecord& pass, const NumberSet& numbers) {
  return pass.plan.holds(numbers.smallest()) && pass.plan.holds(numbers.largest());
}

bool RecordParser::take_pass(const std::vector<std::string_view>& words, RunRecord& record) {
  // These flags speak of the latest pass only, so the one before must have its taken line before
  // they are cleared for the new one.
  if (!record.passes.empty() && !taken_seen_) return wrong("expected the list of taken targets");
  taken_seen_ = false;
  done_seen_ = false;
  if (words.size() < 3) return wrong("a pass without its answers");
  PassPlan::Kind kind;
  // A run is a flat pass, a subtasks pass, or the first followed by the second. A flat pass has
  // its mode and exactly one count.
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
  // Numbers run on through the passes: after a flat pass of 1 to 10, whose end_no() is 11, the
  // subtasks begin at 11.
  const std::int64_t first_no = record.passes.empty() ? 1 : record.passes.back().plan.end_no();
  // Every recorded run named its files with kFileWidth; the record does not say.
  record.passes.push_back(PassRecord{PassPlan(kind, *mode, std::move(counts), first_no, kFileWidth),
                                     {}, {}, {}, {}, std::nullopt, {}, {}});
  // Checked once the plan is in place; the pass already added does no harm, since finish() gives
  // no record after a failure.
  if (record.passes.back().plan.planned() == 0) return wrong("a pass with nothing to rename");
  return true;
}
