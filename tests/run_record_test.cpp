#include "renaming/run_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Kind = PassPlan::Kind;

NumberSet numbers(std::initializer_list<std::int64_t> list) {
  NumberSet set;
  for (const std::int64_t n : list) set.add(n);
  return set;
}

TEST(NumberSet, KeepsRunsInAnyOrderAndReadsBackWhatItWrites) {
  NumberSet set = numbers({7, 3, 5, 4, 10, 8, 1, 6});
  EXPECT_EQ(set.text(), "1,3-8,10");
  EXPECT_EQ(set.size(), 8);
  for (const std::int64_t n : {1, 3, 6, 8, 10}) EXPECT_TRUE(set.contains(n)) << n;
  for (const std::int64_t n : {0, 2, 9, 11}) EXPECT_FALSE(set.contains(n)) << n;
  set.add(2);
  set.add(9);
  EXPECT_EQ(set.text(), "1-10");
  EXPECT_EQ(NumberSet().text(), "-");
  for (const char* text : {"-", "5", "1,3-8,10", "2-2147483648,9000000000"}) {
    const auto parsed = NumberSet::parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->text(), text);
  }
  for (const char* text : {"", ",", "1,", "3-1", "1,1", "1-3,4", "5,2", "x", "1--3", " 1",
                           "-1", "1-", "99999999999999999999"})
    EXPECT_FALSE(NumberSet::parse(text)) << text;
}

// A record written piece by piece, as a run writes it.
std::string written_record() {
  const PassPlan flat(Kind::flat, 0, {2}, 1);
  const PassPlan subtasks(Kind::subtasks, 1, {3, -1, 2}, 3);
  return record_start("/data/task a\\b\nc") + pass_lines(flat, NumberSet()) + failed_line(2) +
         pass_lines(subtasks, numbers({4, 5, 7})) +
         spelled_lines({{3, "Subtask1_01.TXT"}, {6, "SUBTASK3_01.txt"}}) + failed_line(4) +
         failed_line(6) +
         end_line(RunEnd::interrupted, 6);
}

TEST(RunRecord, ReadsBackWhatARunWrites) {
  const ParsedRecord parsed = parse_record(written_record());
  ASSERT_TRUE(parsed.record) << parsed.problem;
  const RunRecord& record = *parsed.record;
  EXPECT_EQ(record.folder, "/data/task a\\b\nc");
  ASSERT_EQ(record.passes.size(), 2u);
  EXPECT_TRUE(record.passes[0].plan.same_answers(PassPlan(Kind::flat, 0, {2}, 1)));
  EXPECT_TRUE(record.passes[1].plan.same_answers(PassPlan(Kind::subtasks, 1, {3, -1, 2}, 3)));
  EXPECT_EQ(record.passes[0].taken, NumberSet());
  EXPECT_EQ(record.passes[0].failed, numbers({2}));
  EXPECT_EQ(record.passes[1].taken, numbers({4, 5, 7}));
  EXPECT_EQ(record.passes[1].failed, numbers({4, 6}));
  EXPECT_EQ(record.passes[0].spelled, Spellings());  // a record without them is as before
  EXPECT_EQ(record.passes[1].spelled, (Spellings{{3, "Subtask1_01.TXT"}, {6, "SUBTASK3_01.txt"}}));
  EXPECT_EQ(record.end, RunEnd::interrupted);
  EXPECT_EQ(record.reached, 6);
  EXPECT_FALSE(record.finished());
  EXPECT_EQ(record_text(record), written_record());

  // Killed before its end: every line but the last, which says how it ended.
  const std::string text = written_record();
  const ParsedRecord killed = parse_record(text.substr(0, text.rfind("end ")));
  ASSERT_TRUE(killed.record) << killed.problem;
  EXPECT_FALSE(killed.record->end);
}

TEST(RunRecord, NamesWhatIsWrongWithABadOne) {
  const std::string good = written_record();
  const std::string head = record_start("/d");
  const struct {
    std::string text;
    const char* problem;
  } cases[] = {
      {"", "it is empty"},
      {good.substr(0, good.size() - 1), "it ends in the middle of a line"},
      {good.substr(0, 30), "it ends in the middle of a line"},
      {head.substr(0, head.find('\n') + 1), "it ends before naming its folder"},
      {"\x7f" "ELF\x02\x01\x01\n", "line 1: not a record of renumber's"},
      {"renumber run record 2\nfolder /d\n", "line 1: not a record of renumber's"},
      {"renumber run record 1\nfolder\n", "line 2: expected the folder's path"},
      {"renumber run record 1\nfolder /d\\q\n", "line 2: the folder's path is garbled"},
      {head + "taken -\n", "line 3: expected a pass"},
      {head + "pass flat 0 5\nfailed 2\n", "line 4: expected the list of taken targets"},
      {head + "pass flat 0 5\npass subtasks 0 1\n", "line 4: expected the list of taken targets"},
      {head + "pass flat 0 5\ntaken -\ntaken -\n", "line 5: a second list of taken targets"},
      {head + "pass flat 0 2147483648\n", "line 3: an answer out of range"},
      {head + "pass subtasks -2147483649 1\n", "line 3: an answer out of range"},
      {head + "pass subtasks 0 1 x\n", "line 3: an answer out of range"},
      {head + "pass subtasks 0 007\n", "line 3: an answer out of range"},
      {head + "pass flat 0 0\n", "line 3: a pass with nothing to rename"},
      {head + "pass subtasks 0\n", "line 3: a pass with nothing to rename"},
      {head + "pass flat\n", "line 3: a pass without its answers"},
      {head + "pass flat 0 1 2\n", "line 3: not a pass of a run"},
      {head + "pass subtasks 0 1\ntaken -\npass flat 0 1\n", "line 5: not a pass of a run"},
      {head + "pass subtasks 0 1\ntaken -\npass subtasks 0 1\n", "line 5: not a pass of a run"},
      {head + "pass flat 0 5\ntaken 0\n", "line 4: a target out of range"},
      {head + "pass flat 0 5\ntaken 2-6\n", "line 4: a target out of range"},
      {head + "pass flat 0 5\ntaken -\npass subtasks 0 2\ntaken 5\n",
       "line 6: a target out of range"},
      {head + "pass flat 0 5\ntaken 3,2\n", "line 4: the list of taken targets is garbled"},
      {head + "pass flat 0 5\ntaken -\nfailed 6\n", "line 5: a failed rename out of range"},
      {head + "pass flat 0 5\ntaken -\nfailed -1\n", "line 5: a failed rename out of range"},
      {head + "pass flat 0 5\ntaken -\nend finished 6\n",
       "line 5: the run's end is garbled or out of range"},
      {head + "pass flat 0 5\ntaken -\nend done 5\n",
       "line 5: the run's end is garbled or out of range"},
      {head + "pass flat 0 5\ntaken -\nend finished 5\nfailed 1\n",
       "line 6: a line after the run's end"},
      {head + "pass flat 0 5\ntaken -\nrenamed 1\n", "line 5: not a line of a record"},
      {head + "pass flat 0 5\ntaken -\n\n", "line 5: not a line of a record"},
      {head + "pass flat 0 5\nspelled 2 02.TXT\n", "line 4: expected the list of taken targets"},
  };
  for (const auto& c : cases) {
    const ParsedRecord parsed = parse_record(c.text);
    EXPECT_FALSE(parsed.record) << c.text;
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
  }
}

// A spelling is of a source of its pass, that source's letters in another
// case, once per source.
TEST(RunRecord, RefusesAGarbledSpelling) {
  const std::string pass = record_start("/d") + "pass flat 0 5\ntaken -\n";
  ASSERT_TRUE(parse_record(pass + "spelled 2 02.TXT\nspelled 3 03.tXt\n").record);
  for (const char* spelled :
       {"spelled 2", "spelled 2 02.TXT x", "spelled 02 02.TXT", "spelled 6 06.TXT",
        "spelled 0 00.TXT", "spelled -1 01.TXT", "spelled 2 02.txt", "spelled 2 03.TXT",
        "spelled 2 02.TX", "spelled 2 2.TXT", "spelled 2 002.TXT", "spelled 2 02.TXT\\q",
        "spelled 2 02.TXT\\x0a", "spelled 2 ", "spelled x 02.TXT",
        "spelled 2 02.TXT\nspelled 2 02.Txt"}) {
    const std::string text = pass + spelled + "\n";
    const ParsedRecord parsed = parse_record(text);
    EXPECT_FALSE(parsed.record) << spelled;
    EXPECT_EQ(parsed.problem, "line " + std::to_string(std::count(text.begin(), text.end(), '\n')) +
                                  ": a spelling garbled or of no source")
        << spelled;
  }
}

TEST(RunRecord, NamesItsFileByAHashOfTheFolder) {
  const std::string name = record_file_name("/data/task");
  EXPECT_EQ(name, record_file_name("/data/task"));
  EXPECT_EQ(name.size(), 16u + 7u);
  EXPECT_EQ(name.substr(16), ".record");
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 16u);
  EXPECT_NE(name, record_file_name("/data/task/"));
  EXPECT_NE(name, record_file_name("/data/tasl"));
}

}  // namespace
