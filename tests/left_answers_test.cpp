// Answers left unread when every question was answered: a script whose
// answers are out of step with the questions is warned of it.

#include <string>
#include <vector>

#include "console/left_answers.h"
#include "support/end_to_end.h"

namespace {

// Starts every warning in the tables below, so each expected line spells out only the part that
// differs from case to case.
const std::string w = "renumber: warning: ";

TEST(LeftAnswers, CountTheWordsLeftAndShowTheFirstAsAnInvalidAnswerIs) {
  // With 45 characters it is five over what a message quotes: the expected line keeps the first 40
  // and puts "..." for the rest.
  const std::string long_word(45, '7');
  const struct {
    const char* what;
    std::string text;
    // True when the text is only the start of what was left. The count is then a lower bound: "0 0
    // 0" gives "3 answers or more", not "3 answers".
    bool cut;
    // The whole warning with its line end, or empty where nothing but blanks was left and no
    // warning is due.
    std::string line;
  } cases[] = {
      {"nothing", "", false, ""},
      {"blanks and line ends only", " \n\t\r\n", false, ""},
      {"one", "\njunk\n", false, w + "1 answer was left unread: 'junk'\n"},
      {"several, in lines", " 1 1\n2\n", false, w + "3 answers were left unread; the first is '1'\n"},
      {"a word of bytes that do not print", "\x1b[A 2", false,
       w + "2 answers were left unread; the first is '\\x1b[A'\n"},
      {"a long one, cut as a message cuts it", long_word, false,
       w + "1 answer was left unread: '" + long_word.substr(0, 40) + "...'\n"},
      {"more than was looked at", "0 0 0", true,
       w + "3 answers or more were left unread; the first is '0'\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(left_answers_line(c.text, c.cut), c.line) << c.what;
}

class LeftAnswersEndToEnd : public EndToEnd {};

// Standard input is a file here: what is left of it is looked at.
TEST_F(LeftAnswersEndToEnd, ARunThatAnsweredEveryQuestionWarnsOfTheRestAndKeepsItsStatus) {
  const struct {
    const char* what;
    // Files made before the run, each holding its own name. Left empty, as for the renames that
    // fail, the answered 01.txt is missing.
    std::vector<const char*> names;
    // How many answers are used depends on the answers themselves. "0 0 2 0 0 1" uses five, the
    // fifth saying that there are no subtasks, and leaves '1'. "1 0 0 1 2" already gives the
    // number of subtasks as its third answer, 0, and leaves '1' and '2'.
    std::string input;
    std::vector<std::string> arguments;
    // Unread answers alone leave this at 0; the 1 in the last case comes from the failed rename.
    int status;
    // Listed without line ends. Where the run has a closing line, the warning about unread answers
    // stands before it.
    std::vector<std::string> err;
  } cases[] = {
      {"answers that end with the questions", {"01.txt", "02.txt"}, "0 0 2 0 0\n\n", {}, 0, {}},
      {"one too many", {"01.txt", "02.txt"}, "0 0 2 0 0 1\n", {}, 0,
       {w + "1 answer was left unread: '1'"}},
      {"a count taken for the number of subtasks", {"subtask1_01.txt", "subtask1_02.txt"},
       "1 0 0 1 2\n", {}, 0,
       {w + "subtask1_01.txt is there too, but 0 subtasks were answered; subtask 1 keeps its names",
        w + "2 answers were left unread; the first is '1'"}},
      {"a dry run, which closes with its own line", {"01.txt"}, "0 0 1 0 0 x y\n", {"-n"}, 0,
       {w + "2 answers were left unread; the first is 'x'",
        "renumber: dry run: 1 rename planned, 0 would fail; nothing was renamed"}},
      {"--auto, with modes for sets it does not find", {"01.txt", "02.txt"}, "0 1 1\n",
       {"--auto"}, 0, {w + "2 answers were left unread; the first is '1'"}},
      {"renames that fail", {}, "0 0 1 0 0 junk\n", {}, 1,
       {"renumber: warning: the flat set was answered as 1 file, but 01.txt is not there",
        "renumber: 01.txt is not there: 1 rename not made", w + "1 answer was left unread: 'junk'",
        "renumber: 1 of 1 renames failed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, since a run renames files and the next case must not find them.
    TempFolder here;
    for (const char* name : c.names) here.write(name, name);
    const ProcessResult r = run_process(RENUMBER_EXECUTABLE, c.arguments, here.path(), c.input);
    EXPECT_EQ(r.status, c.status) << r.err;
    expect_errors(r.err, c.err);
  }
}

}  // namespace
