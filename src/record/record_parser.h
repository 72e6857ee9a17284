#ifndef RENUMBER_RECORD_RECORD_PARSER_H_
#define RENUMBER_RECORD_RECORD_PARSER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/run_record.h"

/// Reads a record as parse_record() does (run_record.h), its text given a
/// piece at a time in order, as the store reads it: it holds no more of the
/// text than the line in hand, and of the ids line, which holds a word for
/// every source, only the word in hand, so that a record of a million
/// renames is read in the room of its runs.
class RecordParser {
 public:
  /// The next piece of the text.
  void feed(std::string_view piece);
  /// The record that the pieces make, or what is wrong with it.
  ParsedRecord finish();

 private:
  // Whether the line begun is the ids line of the pass in hand; readies
  // take_id_words() where it is.
  bool ids_due();
  // The next part of the ids line, `line_ends` where it ends it.
  void take_id_words(std::string_view part, bool line_ends);
  void take_id_word();
  // The line in line_buffer_ is whole.
  void end_line();
  void take(std::string_view line);
  bool wrong(const char* problem) {
    problem_ = problem;
    return false;
  }

  bool take_line(RunRecord& record);
  bool take_spelled(const std::vector<std::string_view>& words, PassRecord& pass);
  bool take_pass(const std::vector<std::string_view>& words, RunRecord& record);
  static bool in_pass(const PassRecord& pass, const NumberSet& numbers);

  RunRecord record_;
  std::string line_buffer_;  // the line in hand, up to where the text was given
  std::string_view line_;    // the line take_line() reads
  std::size_t fed_ = 0;      // the bytes given before the piece in hand
  std::size_t length_ = 0;   // of them, those that are the record's
  bool cut_ = false;         // a NUL was given: the rest is not the record's
  bool failed_ = false;
  int marks_ = 0;            // undo marks held back
  int line_no_ = 0;
  bool with_identity_ = false;  // a record that names its folder's identity
  bool with_sources_ = false;   // a record of the current version
  bool taken_seen_ = false;
  bool done_seen_ = false;
  std::string problem_;
  bool in_ids_ = false;       // the line in hand is an ids line
  bool first_id_ = true;      // no word of the ids line is taken yet
  bool ids_garbled_ = false;  // the ids line in hand is garbled
  std::uint64_t id_ = 0;      // the last word's id: the next word is a step from it
  std::optional<std::int64_t> next_source_;  // the source the next word is the id of
  std::string word_;                         // the word in hand
};

#endif  // RENUMBER_RECORD_RECORD_PARSER_H_
