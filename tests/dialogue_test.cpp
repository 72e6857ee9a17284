/*
 * Feeds scripted answers to run_dialogue and checks the prompts it writes, its error messages and
 * the lines it hands to the runner, with a recording runner and a fake folder standing in for real
 * renames. Cases that need nothing but typed text go through the helper run, which gathers the
 * results into an Outcome. Cases with an interruption, a failing read or given answers build the
 * streams themselves, as they need the exact DialogueEnd or the exception. Streams, runner and
 * folder are made anew for each case, so no state passes from one to the next.
 */
#include "questions/dialogue.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/answer_input.h"
#include "support/failing_input.h"
#include "support/fake_folder.h"
#include "support/prompts.h"
#include "support/recording_runner.h"
#include "support/run_configs.h"

namespace {

using Log = std::vector<std::string>;
using Names = std::set<std::string>;

struct Outcome {
  // True for DialogueEnd::answered alone; an ended input and an interruption both give false, so a
  // test that must tell them apart calls run_dialogue itself.
  bool answered;
  std::string out;
  std::string err;
  // Holds "echo " and "run " entries in the order they came, so comparing the whole log also
  // checks which lines are echoed.
  Log log;
};

// `names`: the folder's entries, for the answers to be checked against.
Outcome run(const std::string& input, const Names& names = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  RecordingRunner runner;
  FakeFolder folder(names);
  // An empty AnswerSource gives no answers of its own, so each one is read from the input stream.
  const bool answered = run_dialogue(DialogueStreams{in, out, err}, runner, folder, AnswerSource{},
                                     kPlainRun, {}) == DialogueEnd::answered;
  return Outcome{answered, out.str(), err.str(), runner.log};
}

// Only the lines that were run, without the echoes.
Log runs(const Log& log) {
  Log result;
  // An entry counts when "run " stands at its very start; the four characters are then cut off, so
  // "run ren 01.txt .1.in" becomes "ren 01.txt .1.in".
  for (const std::string& entry : log)
    if (entry.rfind("run ", 0) == 0) result.push_back(entry.substr(4));
  return result;
}

TEST(Dialogue, SubtaskRunAsksEveryCountBeforeRenaming) {
  // The answers are MODE1 1 (no flat pass), mode 1 (.out), 2 subtasks, then 3 files and 0 files.
  // The empty second subtask is still asked about but adds no line.
  const Outcome r = run("1 1 2 3 0", {"subtask1_01.txt", "subtask1_02.txt", "subtask1_03.txt"});
  EXPECT_TRUE(r.answered);
  EXPECT_EQ(r.out, kMode1 + kMode + kSubs + "1th task's data no : " + "2th task's data no : ");
  EXPECT_EQ(runs(r.log), (Log{"ren subtask1_01.txt .1.out", "ren subtask1_02.txt .2.out",
                              "ren subtask1_03.txt .3.out"}));
  EXPECT_EQ(r.err, "");
}

TEST(Dialogue, FlatPassComesFirstAndTheNumberingRunsOn) {
  // The flat pass takes mode 0 and 2 files, giving .1.in and .2.in. The mode is then asked anew,
  // and its 1 turns the subtask files into .out while their numbers go on at 3.
  const Outcome r =
      run("0\n0\n2\n1\n1\n2\n", {"01.txt", "02.txt", "subtask1_01.txt", "subtask1_02.txt"});
  EXPECT_TRUE(r.answered);
  EXPECT_EQ(r.out, kMode1 + kMode + kNum + kMode + kSubs + "1th task's data no : ");
  // The whole log is compared, not just runs(): flat lines run without an echo, while each subtask
  // line is echoed right before it runs.
  EXPECT_EQ(r.log, (Log{"run ren 01.txt .1.in", "run ren 02.txt .2.in",
                        "echo ren subtask1_01.txt .3.out", "run ren subtask1_01.txt .3.out",
                        "echo ren subtask1_02.txt .4.out", "run ren subtask1_02.txt .4.out"}));
}

TEST(Dialogue, NonZeroMode1SkipsTheFlatPass) {
  // One value above zero and one below show that the test is for zero, not for a positive number
  // or for 1.
  for (const char* mode1 : {"7", "-1"}) {
    const Outcome r = run(std::string(mode1) + " 0 0");
    EXPECT_TRUE(r.answered);
    EXPECT_EQ(r.out, kMode1 + kMode + kSubs) << mode1;
    EXPECT_TRUE(r.log.empty());
  }
}

TEST(Dialogue, FlatSetThenNoSubtasksAsksTheModeAgain) {
  // The second mode is asked before the number of subtasks is known, so it needs an answer even
  // when that number is 0 and nothing uses it.
  const Outcome r = run("0 1 1 0 0", {"01.txt"});
  EXPECT_TRUE(r.answered);
  EXPECT_EQ(r.out, kMode1 + kMode + kNum + kMode + kSubs);
  EXPECT_EQ(r.log, (Log{"run ren 01.txt .1.out"}));
}

TEST(Dialogue, AsksAndUsesMoreThanNineSubtasks) {
  // Subtask 12 gets a second file, so that the last count, 2, differs from the eleven counts of 1
  // before it.
  Names twelve = {"subtask12_02.txt"};
  for (int s = 1; s <= 12; ++s) twelve.insert("subtask" + std::to_string(s) + "_01.txt");
  const Outcome r = run("1 0 12 1 1 1 1 1 1 1 1 1 1 1 2", twelve);
  EXPECT_TRUE(r.answered);
  EXPECT_NE(r.out.find("9th task's data no : 10th task's data no : 11th task's data no : "
                       "12th task's data no : "),
            std::string::npos);
  const Log lines = runs(r.log);
  // Eleven subtasks of one file and one of two make 13 lines. This has to be an ASSERT, as the
  // lines below index up to 12.
  ASSERT_EQ(lines.size(), 13u);
  // Subtask 10 follows 9, as numbers go; in the order of the name strings it would come right
  // after subtask 1.
  EXPECT_EQ(lines[8], "ren subtask9_01.txt .9.in");
  EXPECT_EQ(lines[9], "ren subtask10_01.txt .10.in");
  EXPECT_EQ(lines[12], "ren subtask12_02.txt .13.in");
}

TEST(Dialogue, BadAnswerIsAskedAgain) {
  // The words stand in for the number of subtasks and for the first count. Just the refused
  // question is put again, and the answers before it stand.
  const Outcome r = run("1 0 two\n1 x\n1", {"subtask1_01.txt"});
  EXPECT_TRUE(r.answered);
  EXPECT_EQ(r.out, kMode1 + kMode + kSubs + kSubs + "1th task's data no : " +
                       "1th task's data no : ");
  EXPECT_EQ(runs(r.log), (Log{"ren subtask1_01.txt .1.in"}));
  EXPECT_EQ(r.err,
            "renumber: invalid answer 'two': expected a whole number from -2147483648 to "
            "2147483647\n"
            "renumber: invalid answer 'x': expected a whole number from -2147483648 to "
            "2147483647\n");
}

TEST(Dialogue, InputEndingEarlyRenamesNothingOfTheUnfinishedPass) {
  // In "1 0 3 1 1" the third count is missing, so the two counts given lead to no rename either.
  // In "0 0 2 1" the flat pass has all its answers and runs; the input ends at the number of
  // subtasks.
  const struct {
    const char* input;
    Log runs;
  } cases[] = {
      {"", {}},
      {"0 0", {}},
      {"1 0 3 1 1", {}},
      {"0 0 2 1", {"ren 01.txt .1.in", "ren 02.txt .2.in"}},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.input, {"01.txt", "02.txt"});
    EXPECT_FALSE(r.answered) << c.input;
    EXPECT_EQ(runs(r.log), c.runs) << c.input;
    EXPECT_EQ(r.err, "") << c.input;  // the caller says so, with what was renamed
  }
}

TEST(Dialogue, AnInterruptionStopsTheRunAfterTheLineInHand) {
  const struct {
    const char* input;
    Names names;
    // The number of lines run when the interruption comes; the third case sets it to the full
    // length of the flat pass, which must still end as interrupted.
    int interrupt_after;
    Log runs;
    // The length of each pass as answered, not as run: the first case expects 2 + 2 = 4 although
    // it stops after 3 lines. The flat cases hold a single 3, since the subtask pass is never
    // reached.
    std::vector<std::int64_t> passes;
    std::string out;
  } cases[] = {
      {"1 0 2 2 2", {"subtask1_01.txt", "subtask1_02.txt", "subtask2_01.txt", "subtask2_02.txt"}, 3,
       {"ren subtask1_01.txt .1.in", "ren subtask1_02.txt .2.in", "ren subtask2_01.txt .3.in"},
       {4}, kMode1 + kMode + kSubs + "1th task's data no : 2th task's data no : "},
      // Interrupted in the flat set, or as its last line ran: nothing more is asked.
      {"0 0 3 0 1 1", {"01.txt", "02.txt", "03.txt"}, 1, {"ren 01.txt .1.in"}, {3},
       kMode1 + kMode + kNum},
      {"0 0 3 0 1 1", {"01.txt", "02.txt", "03.txt"}, 3,
       {"ren 01.txt .1.in", "ren 02.txt .2.in", "ren 03.txt .3.in"}, {3}, kMode1 + kMode + kNum},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    std::ostringstream err;
    RecordingRunner runner;
    runner.interrupt_after = c.interrupt_after;
    FakeFolder folder(c.names);
    EXPECT_EQ(
        run_dialogue(DialogueStreams{in, out, err}, runner, folder, AnswerSource{}, kPlainRun, {}),
        DialogueEnd::interrupted)
        << c.input;
    EXPECT_EQ(runs(runner.log), c.runs) << c.input;
    EXPECT_EQ(runner.passes, c.passes) << c.input;
    EXPECT_EQ(out.str(), c.out) << c.input;
    EXPECT_EQ(err.str(), "");
  }
}

// A read error ends the dialogue with its own message and end; as when the
// input ends, the pass whose questions are left open renames nothing.
TEST(Dialogue, AReadErrorRenamesNothingOfTheUnfinishedPass) {
  const struct {
    // The space at the end of the third input completes its last 1 before the read fails, so the
    // flat pass has its count and runs.
    const char* input;
    Log runs;
  } cases[] = {
      {"", {}},
      {"1 0 2 1", {}},
      {"0 0 1 ", {"ren 01.txt .1.in"}},
  };
  for (const auto& c : cases) {
    FailingInput failing(c.input, "Resource temporarily unavailable");
    std::istream in(&failing);
    // Without badbit in the exception mask, a failed read would merely set a flag on the stream,
    // and no exception would reach the EXPECT_THROW below.
    in.exceptions(std::ios::badbit);
    std::ostringstream out;
    std::ostringstream err;
    RecordingRunner runner;
    FakeFolder folder({"01.txt"});
    EXPECT_THROW(
        run_dialogue(DialogueStreams{in, out, err}, runner, folder, AnswerSource{}, kPlainRun, {}),
        UnreadableInput)
        << c.input;
    EXPECT_EQ(runs(runner.log), c.runs) << c.input;
    EXPECT_EQ(err.str(), "") << c.input;  // the caller says so, with what was renamed
  }
}

// Answers given from a record are shown as typed; an empty one is asked, and
// past the last the input counts as ended.
TEST(Dialogue, GivenAnswersAreShownAsTypedAndAnEmptyOneIsAsked) {
  const struct {
    // std::nullopt marks the empty answer. In the second case it falls on the second mode
    // question, which then takes the 0 from the typed text.
    std::vector<GivenAnswer> given;
    // The 5 in the last case must stay unread: the given answers run out at the first count, and
    // typed text does not fill in for them.
    const char* typed;
    Names names;
    DialogueEnd end;
    // A given answer appears after its prompt with a line end, a typed one does not, hence the
    // bare kMode before kSubs in the second case. The last case shows no count prompt at all, as
    // the end is found before asking.
    std::string out;
    Log runs;
  } cases[] = {
      {{1, 0, 1, 2}, "", {"subtask1_01.txt", "subtask1_02.txt"}, DialogueEnd::answered,
       kMode1 + "1\n" + kMode + "0\n" + kSubs + "1\n" + "1th task's data no : 2\n",
       {"ren subtask1_01.txt .1.in", "ren subtask1_02.txt .2.in"}},
      {{0, 1, 1, std::nullopt, 0}, "0", {"01.txt"}, DialogueEnd::answered,
       kMode1 + "0\n" + kMode + "1\n" + kNum + "1\n" + kMode + kSubs + "0\n",
       {"ren 01.txt .1.out"}},
      {{1, std::nullopt}, "", {}, DialogueEnd::input_ended, kMode1 + "1\n" + kMode, {}},
      {{1, 0, 1}, "5", {}, DialogueEnd::input_ended,
       kMode1 + "1\n" + kMode + "0\n" + kSubs + "1\n", {}},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.typed);
    std::ostringstream out;
    std::ostringstream err;
    RecordingRunner runner;
    FakeFolder folder(c.names);
    EXPECT_EQ(run_dialogue(DialogueStreams{in, out, err}, runner, folder, AnswerSource(c.given),
                           kPlainRun, {}),
              c.end)
        << c.out;
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(runs(runner.log), c.runs) << c.out;
    EXPECT_EQ(err.str(), "") << c.out;
  }
}

}  // namespace
