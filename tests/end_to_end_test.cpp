// Runs the real renumber executable as a user would: in a folder of data
// files, with the answers piped in.

#include "support/data_names.h"
#include "support/end_to_end.h"

namespace {

// The whole output is compared. Piped answers are not echoed, so no line end follows a prompt and
// the first "ren" line stands directly behind the last one.
TEST_F(EndToEnd, RenamesTwoSubtasksEchoingEachLine) {
  make({"subtask1_01.txt", "subtask1_02.txt", "subtask2_01.txt"});
  const ProcessResult r = run("1\n0\n2\n2\n1\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string end = console_line_end();
  EXPECT_EQ(r.out, kMode1 + kMode + kSubs + count_prompt(1) + count_prompt(2) +
                       "ren subtask1_01.txt .1.in" + end + "ren subtask1_02.txt .2.in" + end +
                       "ren subtask2_01.txt .3.in" + end);
  // Comparing names and contents together shows that the old names are gone and that each file
  // kept its own bytes under its new number.
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "data of subtask1_01.txt"},
                                       {".2.in", "data of subtask1_02.txt"},
                                       {".3.in", "data of subtask2_01.txt"}}));
}

TEST_F(EndToEnd, NumberingRunsOnFromTheFlatSetIntoTheSubtasks) {
  make({"01.txt", "02.txt", "subtask1_01.txt", "subtask1_02.txt"});
  // The answers end in CR LF, as a file written on Windows would have them; the CR must not become
  // part of an answer.
  const ProcessResult r = run("0\r\n0\r\n2\r\n1\r\n1\r\n2\r\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string prompts = kMode1 + kMode + kNum + kMode + kSubs + count_prompt(1);
  EXPECT_EQ(r.out.substr(0, prompts.size()), prompts);
  // The prompts are cut off before the rest is split, because the first echoed line shares its
  // line with the last prompt. The flat renames are missing here since they are not echoed.
  EXPECT_EQ(lines_of(r.out.substr(prompts.size())),
            (std::vector<std::string>{"ren subtask1_01.txt .3.out", "ren subtask1_02.txt .4.out"}));
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "data of 01.txt"},
                                       {".2.in", "data of 02.txt"},
                                       {".3.out", "data of subtask1_01.txt"},
                                       {".4.out", "data of subtask1_02.txt"}}));
}

TEST_F(EndToEnd, TakesEveryAnswerFromOneLine) {
  make({"subtask1_01.txt", "subtask1_02.txt", "subtask1_03.txt", "subtask1_04.txt"});
  const ProcessResult r = run("1 0 1 4\n");
  EXPECT_EQ(r.status, 0);
  // A search with rfind from position 0 matches at the start or not at all, so this checks how the
  // output begins and leaves the later lines open.
  EXPECT_EQ(r.out.rfind(kMode1 + kMode + kSubs + count_prompt(1) + "ren subtask1_01.txt .1.in", 0),
            0u);
  EXPECT_EQ(folder.entries().size(), 4u);
  EXPECT_EQ(folder.entries().at(".4.in"), "data of subtask1_04.txt");
}

TEST_F(EndToEnd, ReportsFailedRenamesAndGoesOn) {
  make({"subtask1_01.txt", "subtask1_02.txt", "subtask1_03.txt"});
  // Takes the target of the second rename, which must then fail rather than overwrite this file.
  folder.write(".2.in", "already here");
  // Four files are answered where three exist, so the run meets two kinds of failure: a taken
  // target for file 2 and a missing source for file 4. Together they give "2 of 4".
  const ProcessResult r = run("1 0 1 4");
  EXPECT_EQ(r.status, 1);
  expect_errors(r.err, {"renumber: warning: subtask 1 was answered as 4 files, but "
                        "subtask1_04.txt is not there",
                        "renumber: cannot rename 'subtask1_02.txt' to '.2.in': *",
                        "renumber: subtask1_04.txt is not there: 1 rename not made",
                        "renumber: 2 of 4 renames failed"});
  // A failed rename uses up its number: subtask1_03.txt becomes .3.in and does not move up to fill
  // a gap.
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "data of subtask1_01.txt"},
                                       {".2.in", "already here"},
                                       {"subtask1_02.txt", "data of subtask1_02.txt"},
                                       {".3.in", "data of subtask1_03.txt"}}));
}

TEST_F(EndToEnd, AsksAgainAfterAWord) {
  make({"subtask1_01.txt"});
  // "one" is refused as the number of subtasks, the next 1 answers that question, and the last 1
  // is the file count.
  const ProcessResult r = run("1\n0\none\n1\n1\n");
  EXPECT_EQ(r.status, 0);
  expect_errors(r.err, {"renumber: invalid answer 'one': expected a whole number from "
                        "-2147483648 to 2147483647"});
  EXPECT_EQ(r.out.rfind(kMode1 + kMode + kSubs + kSubs + count_prompt(1), 0), 0u);
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "data of subtask1_01.txt"}}));
}

TEST_F(EndToEnd, EarlyEndOfInputRenamesNothingOfThatPass) {
  make({"01.txt", "subtask1_01.txt", "subtask2_01.txt"});
  // The flat pass (mode 0, 1 file) is complete and runs. Of the 2 subtasks only the first has its
  // count, so the file of subtask 1 keeps its name although its own answer was given.
  const ProcessResult r = run("0 0 1 0 2 1");
  // Status 2 stands for input that ended early with no rename failed; the one flat rename done
  // does not change it.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, kMode1 + kMode + kNum + kMode + kSubs + count_prompt(1) + count_prompt(2));
  expect_errors(r.err, {"renumber: input ended before every question was answered; 1 rename "
                        "was done, 0 failed"});
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "data of 01.txt"},
                                       {"subtask1_01.txt", "data of subtask1_01.txt"},
                                       {"subtask2_01.txt", "data of subtask2_01.txt"}}));
}

// The line that an early end of input closes with says what the run did,
// the failures included: it is the run's only closing line.
TEST(EarlyEndOfInput, SaysWhatWasRenamed) {
  const struct {
    const char* answers;
    std::vector<std::string> errors;
    // An early end gives 2, or 3 when renames failed as well: in the last case 4 files are
    // answered and 3 exist, so 04.txt counts as the 1 failed.
    int status;
  } cases[] = {
      {"", {"renumber: input ended before every question was answered; nothing was renamed"}, 2},
      {"0 0", {"renumber: input ended before every question was answered; nothing was renamed"},
       2},
      {"0 0 3 1 2",
       {"renumber: input ended before every question was answered; 3 renames were done, 0 failed"},
       2},
      {"0 0 4 1",
       {"renumber: warning: the flat set was answered as 4 files, but 04.txt is not there",
        "renumber: 04.txt is not there: 1 rename not made",
        "renumber: input ended before every question was answered; 3 renames were done, 1 failed"},
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    // Made inside the loop because a run renames the files, and the next case needs them under
    // their first names.
    TempFolder folder;
    for (const char* name : {"01.txt", "02.txt", "03.txt"}) folder.write(name, name);
    const ProcessResult r = run_process(RENUMBER_EXECUTABLE, {}, folder.path(), c.answers);
    EXPECT_EQ(r.status, c.status);
    expect_errors(r.err, c.errors);
  }
}

// A count typed a million for 12 files passes over the missing ones in
// one step, in the real run and the dry run alike: a line for them, not one
// each, and the exit status of the failed renames.
TEST(TypoedCount, PassesOverTheMissingFilesInOneLine) {
  // Both kinds of run must give the same warnings and status; they differ in the closing line and
  // in whether files move.
  for (const bool dry_run : {true, false}) {
    SCOPED_TRACE(dry_run ? "dry run" : "real run");
    TempFolder folder;
    // With 12 flat files and 1000000 answered, 999988 are missing; the one subtask file brings the
    // total to 1000001 renames.
    for (int file_no = 1; file_no <= 12; ++file_no) folder.write(flat_file(file_no), "data");
    folder.write("subtask1_01.txt", "data");
    const ProcessResult r =
        run_process(RENUMBER_EXECUTABLE, dry_run ? std::vector<std::string>{"-n"}
                                                 : std::vector<std::string>{},
                    folder.path(), "0 0 1000000 0 1 1\n");
    EXPECT_EQ(r.status, 1);
    expect_errors(
        r.err,
        {"renumber: warning: the flat set was answered as 1000000 files, but 13.txt to "
         "1000000.txt are not there",
         "renumber: 13.txt to 1000000.txt are not there: 999988 renames not made",
         dry_run ? "renumber: dry run: 1000001 renames planned, 999988 would fail; nothing was "
                   "renamed"
                 : "renumber: 999988 of 1000001 renames failed"});
    // The series runs on as answered.
    EXPECT_NE(r.out.find("ren subtask1_01.txt .1000001.in"), std::string::npos);
    // The missing files keep their numbers, so the real run leaves a gap between .12.in and
    // .1000001.in. After a dry run neither name exists.
    if (!dry_run) {
      EXPECT_EQ(folder.entries().count(".12.in"), 1u);
      EXPECT_EQ(folder.entries().count(".1000001.in"), 1u);
    }
  }
}

// Files named without the leading zero are named as such, and a file
// missing in the middle of a subtask is warned about: before the set is
// renamed, in the dry run as in the real one.
TEST(CountCheck, NamesEveryMissingFileAndEachWrittenAnotherWay) {
  TempFolder folder;
  // Without a leading zero, 1.txt to 9.txt differ from the expected 01.txt to 09.txt, while 10.txt
  // and 11.txt are the same either way. So 9 of the 11 flat files count as missing.
  for (int file_no = 1; file_no <= 11; ++file_no)
    folder.write(std::to_string(file_no) + ".txt", "data");
  for (int file_no = 1; file_no <= 20; ++file_no)
    if (file_no != 17) folder.write(subtask_file(2, file_no), "data");
  folder.write(subtask_file(1, 1), "data");
  // Taken once all files are written, for the check at the end that the dry run moved nothing.
  const Entries before = folder.entries();
  // The answers plan 11 flat files, 1 file in subtask 1 and 20 in subtask 2: 32 renames, of which
  // 9 + 1 = 10 would fail.
  const ProcessResult r =
      run_process(RENUMBER_EXECUTABLE, {"-n"}, folder.path(), "0 0 11 0 2 1 20\n");
  std::vector<std::string> expected = {
      "renumber: warning: the flat set was answered as 11 files, but 01.txt to 09.txt are not "
      "there"};
  // The missing names are drawn together into one range, but each file found in another width gets
  // a warning of its own.
  for (int n = 1; n <= 9; ++n)
    expected.push_back("renumber: warning: " + std::to_string(n) +
                       ".txt is written in another width than " + flat_file(n) +
                       "; it keeps its name");
  expected.push_back("renumber: 01.txt to 09.txt are not there: 9 renames not made");
  // The expected list keeps the order of the passes: all that concerns the flat set stands before
  // the warning about subtask 2. Subtask 1 is complete and adds nothing.
  expected.push_back("renumber: warning: subtask 2 was answered as 20 files, but "
                     "subtask2_17.txt is not there");
  expected.push_back("renumber: subtask2_17.txt is not there: 1 rename not made");
  expected.push_back("renumber: dry run: 32 renames planned, 10 would fail; nothing was renamed");
  expect_errors(r.err, expected);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(folder.entries(), before);
}

TEST_F(EndToEnd, RenamesMoreThanNineSubtasks) {
  std::string input = "1 1 11";
  Entries expected;
  for (int s = 1; s <= 11; ++s) {
    const std::string name = subtask_file(s, 1);
    folder.write(name, name);
    // With one file in each subtask, the running number equals the subtask number, so subtask s
    // ends as number s. The second argument is the mode, 1 for .out.
    expected[target(s, 1)] = name;
    // The leading space keeps each count apart from the number before it; without it the 11 would
    // grow into a longer number.
    input += " 1";
  }
  const ProcessResult r = run(input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The first rename line directly after the prompt for subtask 11 shows that no rename is echoed
  // until the last count has been asked.
  EXPECT_NE(r.out.find(count_prompt(11) + "ren subtask1_01.txt .1.out" + console_line_end()),
            std::string::npos);
  EXPECT_NE(r.out.find("ren subtask11_01.txt .11.out"), std::string::npos);
  EXPECT_EQ(folder.entries(), expected);
}

}  // namespace
