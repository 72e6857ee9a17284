// A record read a piece at a time, as the store reads it, is the record
// read whole, wherever the pieces cut its lines and the words of its ids
// line: a tail not written whole, an ids line cut short or garbled, the
// marks of an undo.

#include "record/record_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

const std::string kHead = "renumber run record 3\nfolder /data\nidentity 7:42\nbegan 5\n";
const std::string kFlat = "pass flat 0 4\ntaken -\nsources 1-2,4\n";

ParsedRecord in_pieces(std::string_view text, std::size_t size) {
  RecordParser parser;
  for (std::size_t at = 0; at < text.size(); at += size) parser.feed(text.substr(at, size));
  return parser.finish();
}

TEST(RecordParser, ReadsARecordInPiecesOfAnySizeAsWhole) {
  struct Case {
    const char* what;
    std::string text;
    const char* problem;  // empty: a record
    const char* ids;      // of its first pass: the ids of sources 1, 2 and 4
    std::size_t length;   // the bytes that are the record's
  };
  const std::string whole = kHead + kFlat + "ids 1835017 +1 +4\nend finished 4\n";
  const Case cases[] = {
      {"whole", whole, "", "1835017 1835018 1835022", whole.size()},
      {"cut in its ids line", kHead + kFlat + "ids 1835017 +1", "", "-",
       kHead.size() + kFlat.size()},
      {"NULs in its ids line", kHead + kFlat + "ids 18350" + std::string(8, '\0') + "\n", "", "-",
       kHead.size() + kFlat.size()},
      {"a word too few", kHead + kFlat + "ids 1835017 +1\n", "line 8: the list of ids is garbled",
       "", 0},
      {"a word too many", kHead + kFlat + "ids 1835017 +1 +4 +1\n",
       "line 8: the list of ids is garbled", "", 0},
      {"a step without its sign", kHead + kFlat + "ids 1835017 1 +4\n",
       "line 8: the list of ids is garbled", "", 0},
      {"a word longer than any id, cut short",
       kHead + kFlat + "ids 1835017 +" + std::string(40, '1'), "", "-",
       kHead.size() + kFlat.size()},
      {"an undo's marks", whole + "undo\nundo\n", "", "1835017 1835018 1835022",
       whole.size() + 10},
      {"a line after an undo's mark", whole + "undo\nfailed 2\n",
       "line 10: a line after the run's end", "", 0},
      {"its first line cut short", "renumber run rec", "", "", 0},
      {"no record's", "a note\n", "line 1: not a record of renumber's", "", 0},
  };
  for (const Case& c : cases) {
    const ParsedRecord at_once = in_pieces(c.text, c.text.size() + 1);
    EXPECT_EQ(at_once.problem, c.problem) << c.what;
    EXPECT_EQ(at_once.length, c.length) << c.what;
    if (at_once.record && !at_once.record->passes.empty()) {
      const PassRecord& pass = at_once.record->passes.front();
      std::string ids;
      if (pass.ids.empty()) ids = "-";
      for (const std::int64_t number : {1, 2, 4})
        if (!pass.ids.empty()) ids += (ids.empty() ? "" : " ") + std::to_string(pass.id_of(number));
      EXPECT_EQ(ids, c.ids) << c.what;
    }
    for (std::size_t size = 1; size <= c.text.size(); ++size) {
      const ParsedRecord read = in_pieces(c.text, size);
      EXPECT_EQ(read.problem, at_once.problem) << c.what << ", pieces of " << size;
      EXPECT_EQ(read.length, at_once.length) << c.what << ", pieces of " << size;
      ASSERT_EQ(read.record.has_value(), at_once.record.has_value()) << c.what;
      if (!read.record) continue;
      EXPECT_EQ(record_text(*read.record), record_text(*at_once.record))
          << c.what << ", pieces of " << size;
      EXPECT_EQ(read.record->undo_begun, at_once.record->undo_begun) << c.what;
    }
  }
}

}  // namespace
