/*
 * Checks the text form of a run's record from both sides: the pieces a run writes one after
 * another, and the parser that turns them back into a RunRecord or names the first problem with
 * its line number. NumberSet comes first because the taken and done lists of a pass are written in
 * its text form. written_record() is the sample several tests share; they cut it at its "end " or
 * "failed 6" line, so its lines and their order matter to them. The later tests feed short
 * hand-written texts, telling a record merely cut short, which still reads, from one that is
 * wrong, which gives no record at all.
 */
#include "record/run_record.h"

#include "record/run_progress.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

using Kind = PassPlan::Kind;

// Goes through add() and not parse(), so a set expected from the parser is built without the code
// under test.
NumberSet numbers(std::initializer_list<std::int64_t> list) {
  NumberSet set;
  for (const std::int64_t n : list) set.add(n);
  return set;
}

TEST(NumberSet, KeepsRunsInAnyOrderAndReadsBackWhatItWrites) {
  // Added out of order, the eight numbers fall into the runs 1, 3-8 and 10; size() counts the
  // numbers, not the three runs.
  NumberSet set = numbers({7, 3, 5, 4, 10, 8, 1, 6});
  EXPECT_EQ(set.text(), "1,3-8,10");
  EXPECT_EQ(set.size(), 8);
  for (const std::int64_t n : {1, 3, 6, 8, 10}) EXPECT_TRUE(set.contains(n)) << n;
  for (const std::int64_t n : {0, 2, 9, 11}) EXPECT_FALSE(set.contains(n)) << n;
  // Each of these fills a gap of one number, so runs must join on both sides: 2 makes 1 and 3-8
  // into 1-8, then 9 makes 1-8 and 10 into 1-10.
  set.add(2);
  set.add(9);
  EXPECT_EQ(set.text(), "1-10");
  EXPECT_EQ(NumberSet().text(), "-");
  // The last text goes past 32 bits, so the numbers must be kept and read as 64-bit ones.
  for (const char* text : {"-", "5", "1,3-8,10", "2-2147483648,9000000000"}) {
    const auto parsed = NumberSet::parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->text(), text);
  }
  // A set has one accepted spelling, the one text() writes: ascending, without duplicates and with
  // neighbours joined. So "1-3,4" is refused because it would be written "1-4", and the twenty
  // nines because they do not fit in 64 bits.
  for (const char* text : {"", ",", "1,", "3-1", "1,1", "1-3,4", "5,2", "x", "1--3", " 1",
                           "-1", "1-", "99999999999999999999"})
    EXPECT_FALSE(NumberSet::parse(text)) << text;
}

// A pass as it begins, with the taken targets, those done, and spellings.
PassRecord begun(PassPlan plan, NumberSet taken, NumberSet done, Spellings spelled = {}) {
  // The fields are filled by position. Taken and done have the same type, so swapping those two
  // fields in PassRecord would still compile and quietly exchange their meaning here.
  PassRecord pass{std::move(plan), std::move(taken), std::move(done), {}, {}, std::nullopt, {}, {}};
  pass.spelled = std::move(spelled);
  return pass;
}

// A record written piece by piece, as a run writes it.
std::string written_record() {
  const PassPlan flat(Kind::flat, 0, {2}, 1, kFileWidth);
  // The flat pass covers targets 1-2, so this one starts at 3. Its answers 3, -1, 2 give targets
  // 3-5 to subtask 1, none to subtask 2 and 6-7 to subtask 3, which is why the spelling of target
  // 6 names SUBTASK3_01. The taken, done, made and failed numbers used below must stay within 3-7.
  const PassPlan subtasks(Kind::subtasks, 1, {3, -1, 2}, 3, kFileWidth);
  // The space, backslash and newline in the folder and the space in the identity must survive a
  // format that is split into lines and words.
  return record_start("/data/task a\\b\nc", "2049:12 x") +
         pass_lines(begun(flat, NumberSet(), NumberSet())) + failed_line(2) +
         pass_lines(begun(subtasks, numbers({4, 5, 7}), numbers({5, 7}),
                          {{3, "Subtask1_01.TXT"}, {6, "SUBTASK3_01.txt"}})) +
         made_line(4) + failed_line(6) + end_line(RunEnd::interrupted, 6);
}

TEST(RunRecord, ReadsBackWhatARunWrites) {
  const ParsedRecord parsed = parse_record(written_record());
  ASSERT_TRUE(parsed.record) << parsed.problem;
  const RunRecord& record = *parsed.record;
  EXPECT_EQ(record.folder, "/data/task a\\b\nc");
  EXPECT_EQ(record.identity, "2049:12 x");
  ASSERT_EQ(record.passes.size(), 2u);
  EXPECT_TRUE(record.passes[0].plan.same_answers(PassPlan(Kind::flat, 0, {2}, 1, kFileWidth)));
  EXPECT_TRUE(
      record.passes[1].plan.same_answers(PassPlan(Kind::subtasks, 1, {3, -1, 2}, 3, kFileWidth)));
  EXPECT_EQ(record.passes[0].taken, NumberSet());
  EXPECT_EQ(record.passes[0].failed, numbers({2}));
  EXPECT_EQ(record.passes[1].taken, numbers({4, 5, 7}));
  EXPECT_EQ(record.passes[1].done, numbers({5, 7}));
  EXPECT_EQ(record.passes[1].made, numbers({4}));
  EXPECT_EQ(record.passes[0].spelled, Spellings());  // a record without them is as before
  EXPECT_EQ(record.passes[1].spelled, (Spellings{{3, "Subtask1_01.TXT"}, {6, "SUBTASK3_01.txt"}}));
  EXPECT_EQ(record.passes[1].failed, numbers({6}));
  // Target 4 was taken when the pass began, yet counts as the run's own because a made line names
  // it. Target 5 is taken and done but has no such line, and 6 failed.
  EXPECT_TRUE(own_rename(record.passes[1], 4));
  EXPECT_FALSE(own_rename(record.passes[1], 5));
  EXPECT_FALSE(own_rename(record.passes[1], 6));
  EXPECT_EQ(record.end, RunEnd::interrupted);
  EXPECT_EQ(record.reached, 6);
  EXPECT_FALSE(record.finished());
  // Writing the parsed record again must give the same bytes, which also catches anything the
  // parser drops that the checks above do not look at.
  EXPECT_EQ(record_text(record), written_record());

  // Killed before its end: every line but the last, which says how it ended.
  const std::string text = written_record();
  const ParsedRecord killed = parse_record(text.substr(0, text.rfind("end ")));
  ASSERT_TRUE(killed.record) << killed.problem;
  EXPECT_FALSE(killed.record->end);
}

// A record read back short, as a power cut can leave it: a pass whose taken
// line is not there never began, since its lines are on disk before its
// first rename; nothing of it is taken for made.
TEST(RunRecord, LeavesOutAPassCutShortBeforeItsTakenLine) {
  const std::string head = record_start("/d", "1:2") + "pass flat 0 5\ntaken 2\n";
  // The flat pass ends at 5, so the second pass would own 6-8 and "done 6" is in range. The pass
  // is still left out, because its taken line is what makes it count.
  for (const std::string cut : {"pass subtasks 0 3\n", "pass subtasks 0 3\ndone 6\n"}) {
    const ParsedRecord parsed = parse_record(head + cut);
    ASSERT_TRUE(parsed.record) << parsed.problem;
    ASSERT_EQ(parsed.record->passes.size(), 1u) << cut;
    EXPECT_EQ(parsed.record->passes[0].taken, numbers({2}));
  }
  // The same holds for the first pass: without its taken line the record reads well but has no
  // passes.
  const ParsedRecord first = parse_record(record_start("/d", "1:2") + "pass flat 0 5\n");
  ASSERT_TRUE(first.record) << first.problem;
  EXPECT_TRUE(first.record->passes.empty());
}

// A tail that was not written whole, cut by a full disk or a power cut in
// the middle of a line or left as NULs where its data never reached the disk,
// is not the record's: the lines before it are.
TEST(RunRecord, ReadsTheWholeLinesBeforeATailNotWrittenWhole) {
  const std::string good = written_record();
  const std::string whole = good.substr(0, good.rfind("failed 6\n"));
  // The lengths are given because a string built from a plain literal would end at its first NUL.
  // In the 14-byte tail a complete "failed 6" line follows the NULs and is still not read: nothing
  // after the first broken line counts. "failed 6" without its newline is dropped too, although it
  // looks complete.
  for (const std::string& tail : {std::string("f"), std::string("failed 6"),
                                 std::string("\0\0\0\0\0\0\0\0\0", 9),
                                 std::string("\0\0\0\0\nfailed 6\n", 14),
                                 std::string("fai\0\0\0\0", 7)}) {
    const ParsedRecord parsed = parse_record(whole + tail);
    ASSERT_TRUE(parsed.record) << parsed.problem;
    EXPECT_EQ(record_text(*parsed.record), whole);
    // The length covers the whole lines alone, so it tells where the unusable tail starts.
    EXPECT_EQ(parsed.length, whole.size());
  }
}

// Cut before its first pass began, or empty, a record never renamed
// anything: it reads as one with no passes, without a folder where it was
// cut before naming it.
TEST(RunRecord, ReadsARecordCutBeforeItsFirstPassAsOneWithoutPasses) {
  const std::string head = record_start("/d", "1:2");
  // A line counts once its newline is there. Cut at "identity", the head still names its folder;
  // the last case stops after "folder /d" without a newline and so names none. "renumber run re"
  // is accepted as the beginning of a real first line, unlike the "garbage" refused further down.
  const struct {
    std::string text;
    const char* folder;
  } cases[] = {
      {"", ""},
      {"renumber run re", ""},
      {std::string(12, '\0'), ""},
      {head.substr(0, head.find('\n') + 1), ""},
      {head.substr(0, head.find("identity")), "/d"},
      {head.substr(0, head.size() - 2), "/d"},
      {head, "/d"},
      {head + "pass flat 0", "/d"},
      {"renumber run record 1\nfolder /d", ""},
  };
  for (const auto& c : cases) {
    const ParsedRecord parsed = parse_record(c.text);
    ASSERT_TRUE(parsed.record) << c.text << ": " << parsed.problem;
    EXPECT_EQ(parsed.record->folder, c.folder) << c.text;
    EXPECT_TRUE(parsed.record->passes.empty()) << c.text;
    EXPECT_FALSE(parsed.record->end) << c.text;
  }
}

// An undo marks the record before its first rename back; the mark comes
// last, after the run's end or where the run was killed, and is read back.
TEST(RunRecord, ReadsTheMarkOfAnUndoBegun) {
  const std::string good = written_record();
  for (const std::string& run : {good, good.substr(0, good.rfind("end ")),
                                record_start("/d", "1:2"),
                                std::string("renumber run record 1\nfolder /d\n")}) {
    const ParsedRecord plain = parse_record(run);
    ASSERT_TRUE(plain.record) << plain.problem;
    EXPECT_FALSE(plain.record->undo_begun);
    // A repeated mark means the same as one, and a third mark cut after "un" is dropped as an
    // unfinished tail. Written again, all three give the plain record followed by a single mark.
    for (const std::string& marks : {undo_mark(), undo_mark() + undo_mark(), undo_mark() + "un"}) {
      const ParsedRecord marked = parse_record(run + marks);
      ASSERT_TRUE(marked.record) << marked.problem;
      EXPECT_TRUE(marked.record->undo_begun) << run + marks;
      EXPECT_EQ(record_text(*marked.record), record_text(*plain.record) + undo_mark());
    }
  }
}

TEST(RunRecord, ReadsARecordOfThePreviousVersionWithoutAnIdentity) {
  const ParsedRecord parsed =
      parse_record("renumber run record 1\nfolder /d\npass flat 0 5\ntaken 2\nend finished 5\n");
  ASSERT_TRUE(parsed.record) << parsed.problem;
  EXPECT_EQ(parsed.record->identity, "");
  EXPECT_EQ(parsed.record->folder, "/d");
  EXPECT_TRUE(parsed.record->finished());
  const ParsedRecord unknown = parse_record(record_start("/d", "") + "pass flat 0 5\ntaken -\n");
  ASSERT_TRUE(unknown.record) << unknown.problem;
  EXPECT_EQ(unknown.record->identity, "");
}

// When the run began, written with the first lines; a record without it,
// as every record was before, reads with none. Only the fourth line says it.
TEST(RunRecord, KeepsWhenTheRunBegan) {
  const std::string pass = "pass flat 0 5\ntaken -\n";
  const std::string text = record_start("/d", "1:2", 1798270200) + pass;
  EXPECT_EQ(text, "renumber run record 3\nfolder /d\nidentity 1:2\nbegan 1798270200\n" + pass);
  const ParsedRecord parsed = parse_record(text);
  ASSERT_TRUE(parsed.record) << parsed.problem;
  EXPECT_EQ(parsed.record->began, 1798270200);
  EXPECT_EQ(record_text(*parsed.record), text);
  const ParsedRecord before = parse_record(record_start("/d", "1:2") + pass);
  ASSERT_TRUE(before.record) << before.problem;
  EXPECT_FALSE(before.record->began);

  const std::string head = record_start("/d", "1:2");
  const struct {
    std::string text;
    const char* problem;
  } cases[] = {
      {head + "began\n" + pass, "line 4: the run's beginning is garbled"},
      {head + "began -5\n" + pass, "line 4: the run's beginning is garbled"},
      {head + "began 12 13\n" + pass, "line 4: the run's beginning is garbled"},
      {head + "began 017\n" + pass, "line 4: the run's beginning is garbled"},
      {head + pass + "began 5\n", "line 6: not a line of a record"},
      {"renumber run record 1\nfolder /d\nbegan 5\n" + pass, "line 3: expected a pass"},
  };
  for (const auto& c : cases) {
    const ParsedRecord bad = parse_record(c.text);
    EXPECT_FALSE(bad.record) << c.text;
    EXPECT_EQ(bad.problem, c.problem) << c.text;
  }
}

TEST(RunRecord, NamesWhatIsWrongWithABadOne) {
  const std::string good = written_record();
  const std::string head = record_start("/d", "1:2");
  // This header has two lines where the other has three, so the same mistake is reported one line
  // earlier. Format 1 also knows no done or made lines.
  const std::string old = "renumber run record 1\nfolder /d\n";
  // The literal "\x7f" stands apart from "ELF" because the E would otherwise be read as another
  // hex digit.
  const struct {
    std::string text;
    const char* problem;
  } cases[] = {
      {"garbage", "line 1: not a record of renumber's"},
      {std::string("garbage\0\0", 9), "line 1: not a record of renumber's"},
      {head + "pass flat 0 5\ntaken -\nundo\nfailed 1\n", "line 6: not a line of a record"},
      {head + "undo 1\n", "line 4: expected a pass"},
      {"renumber run record 2\nfolder /d\npass flat 0 1\n", "line 3: expected the folder's identity"},
      {"renumber run record 2\nfolder /d\nidentity\n", "line 3: expected the folder's identity"},
      {"renumber run record 2\nfolder /d\nidentity \\q\n", "line 3: the folder's identity is garbled"},
      {old + "pass flat 0 5\ndone 1\ntaken 1\n", "line 4: expected the list of taken targets"},
      {old + "pass flat 0 5\ntaken 1\nmade 1\n", "line 5: not a line of a record"},
      {"\x7f" "ELF\x02\x01\x01\n", "line 1: not a record of renumber's"},
      {"renumber run record 4\nfolder /d\n", "line 1: not a record of renumber's"},
      {"renumber run record 1\nfolder\n", "line 2: expected the folder's path"},
      {"renumber run record 1\nfolder /d\\q\n", "line 2: the folder's path is garbled"},
      {head + "taken -\n", "line 4: expected a pass"},
      {old + "taken -\n", "line 3: expected a pass"},
      {head + "pass flat 0 5\nfailed 2\n", "line 5: expected the list of taken targets"},
      {head + "pass flat 0 5\npass subtasks 0 1\n", "line 5: expected the list of taken targets"},
      {head + "pass flat 0 5\ntaken -\ntaken -\n", "line 6: a second list of taken targets"},
      {head + "pass flat 0 2147483648\n", "line 4: an answer out of range"},
      {head + "pass subtasks -2147483649 1\n", "line 4: an answer out of range"},
      {head + "pass subtasks 0 1 x\n", "line 4: an answer out of range"},
      {head + "pass subtasks 0 007\n", "line 4: an answer out of range"},
      {head + "pass flat 0 0\n", "line 4: a pass with nothing to rename"},
      {head + "pass subtasks 0\n", "line 4: a pass with nothing to rename"},
      {head + "pass flat\n", "line 4: a pass without its answers"},
      {head + "pass flat 0 1 2\n", "line 4: not a pass of a run"},
      {head + "pass subtasks 0 1\ntaken -\npass flat 0 1\n", "line 6: not a pass of a run"},
      {head + "pass subtasks 0 1\ntaken -\npass subtasks 0 1\n", "line 6: not a pass of a run"},
      {head + "pass flat 0 5\ntaken 0\n", "line 5: a target out of range"},
      {head + "pass flat 0 5\ntaken 2-6\n", "line 5: a target out of range"},
      {head + "pass flat 0 5\ntaken -\npass subtasks 0 2\ntaken 5\n",
       "line 7: a target out of range"},
      {head + "pass flat 0 5\ntaken 3,2\n", "line 5: the list of taken targets is garbled"},
      {head + "pass flat 0 5\ntaken -\nfailed 6\n", "line 6: a failed rename out of range"},
      {head + "pass flat 0 5\ntaken -\nfailed -1\n", "line 6: a failed rename out of range"},
      {head + "pass flat 0 5\ntaken -\nend finished 6\n",
       "line 6: the run's end is garbled or out of range"},
      {head + "pass flat 0 5\ntaken -\nend done 5\n",
       "line 6: the run's end is garbled or out of range"},
      {head + "pass flat 0 5\ntaken -\nend finished 5\nfailed 1\n",
       "line 7: a line after the run's end"},
      {head + "pass flat 0 5\ntaken -\nrenamed 1\n", "line 6: not a line of a record"},
      {head + "pass flat 0 5\ntaken -\n\n", "line 6: not a line of a record"},
      {head + "pass flat 0 5\ndone 2\ndone 3\n", "line 6: a second list of renames done"},
      {head + "pass flat 0 5\ndone -\n", "line 5: the list of renames done is garbled"},
      {head + "pass flat 0 5\ndone 6\n", "line 5: a target out of range"},
      {head + "pass flat 0 5\ndone 2\ntaken 3\n",
       "line 6: a rename done that is not among the taken targets"},
      {head + "pass flat 0 5\ntaken 3\nmade 2\n",
       "line 6: a rename made that its pass foresaw"},
      {head + "pass flat 0 5\ntaken -\ndone 2\n", "line 6: not a line of a record"},
  };
  // Targets are checked against their own pass: after a flat pass of 5, a subtasks pass of 2 owns
  // 6-7, so "taken 5" there is out of range. An undo mark followed by another line is itself the
  // line reported, whereas after an end line it is the line that follows.
  for (const auto& c : cases) {
    const ParsedRecord parsed = parse_record(c.text);
    EXPECT_FALSE(parsed.record) << c.text;
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
  }
}

// A spelling is of a source of its pass, that source's letters in another
// case, once per source, before the pass's taken line.
TEST(RunRecord, RefusesAGarbledSpelling) {
  const std::string pass = record_start("/d", "1:2") + "pass flat 0 5\n";
  // Shows that the surrounding text is good, so the refusals below come from the spelling alone.
  ASSERT_TRUE(parse_record(pass + "spelled 2 02.TXT\nspelled 3 03.tXt\ntaken -\n").record);
  for (const char* spelled :
       {"spelled 2", "spelled 2 02.TXT x", "spelled 02 02.TXT", "spelled 6 06.TXT",
        "spelled 0 00.TXT", "spelled -1 01.TXT", "spelled 2 02.txt", "spelled 2 03.TXT",
        "spelled 2 02.TX", "spelled 2 2.TXT", "spelled 2 002.TXT", "spelled 2 02.TXT\\q",
        "spelled 2 02.TXT\\x0a", "spelled 2 ", "spelled x 02.TXT",
        "spelled 2 02.TXT\nspelled 2 02.Txt"}) {
    const std::string head = pass + spelled + "\n";
    const ParsedRecord parsed = parse_record(head + "taken -\n");
    EXPECT_FALSE(parsed.record) << spelled;
    // The head ends with the offending line, so its newline count is that line's number: 5 for a
    // single spelling, 6 for the pair that spells source 2 twice.
    EXPECT_EQ(parsed.problem, "line " + std::to_string(std::count(head.begin(), head.end(), '\n')) +
                                  ": a spelling garbled or of no source")
        << spelled;
  }
}

TEST(RunRecord, NamesItsFileByAHashOfTheFolder) {
  const std::string name = record_file_name("/data/task");
  EXPECT_EQ(name, record_file_name("/data/task"));
  EXPECT_EQ(name.size(), 16u + 7u);
  EXPECT_EQ(name.substr(16), ".record");
  // The first character that is not a lowercase hex digit is the dot at index 16, so the sixteen
  // before it all are.
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 16u);
  // The path is hashed as given: a trailing slash names another file, so a folder must be passed
  // in the same form to find its record again.
  EXPECT_NE(name, record_file_name("/data/task/"));
  EXPECT_NE(name, record_file_name("/data/tasl"));
}

}  // namespace
