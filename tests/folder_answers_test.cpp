// The dialogue against a fake folder: the answers checked against it, and
// the counts that --auto finds in it (count_for_auto()).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/auto_counts.h"
#include "questions/dialogue.h"
#include "support/data_names.h"
#include "support/fake_folder.h"
#include "support/prompts.h"
#include "support/recording_runner.h"
#include "support/run_configs.h"

namespace {

using Lines = std::vector<std::string>;
using Names = NameList;

// The folder that new users try first.
const Names kThreeSets = run_of(3) + run_of(3, 1) + run_of(3, 2);

// Keeps what the error stream holds as each pass begins.
class PassWatcher : public RecordingRunner {
 public:
  // Holds the stream by reference, so the stream must outlive the watcher; run() declares err
  // before the runner for that reason.
  explicit PassWatcher(const std::ostringstream& err) : err_(err) {}
  // Copies the whole of the error stream so far, not just what is new since the last pass, so a
  // second entry repeats the first one's warnings. The base class is called first so that the pass
  // is recorded as in any other test.
  void begin_pass(std::int64_t count, const PassPlan* plan) override {
    RecordingRunner::begin_pass(count, plan);
    err_at_pass.push_back(err_.str());
  }
  bool shows_lines_passed_over() const override { return shown; }
  Lines err_at_pass;
  bool shown = true;

 private:
  const std::ostringstream& err_;
};

// A snapshot of one run, copied out because the runner, folder and streams are local to run(). It
// is filled by position there, so a member added or moved here must be added or moved in that
// return too.
struct Outcome {
  bool refused;  // --auto found no counts, and the dialogue did not begin
  // Still input_ended when the run was refused, since no dialogue ran to set it; look at refused
  // first.
  DialogueEnd end;
  std::string out;
  std::string err;
  Lines log;
  Lines err_at_pass;
  int lookups;
  int listings;
  std::int64_t passed;  // renames passed over, their sources not being there
  int passes_renaming;  // passes that plan a rename
};

struct Setting {
  bool at_terminal = false;  // the answers are typed at a terminal
  bool shown = true;         // the runner shows the lines passed over, as the real run's does
};

// Plays one whole run: the names become a fake folder, the input string stands for the user's
// answers, and whatever the runner, the folder and the two output streams took in comes back as an
// Outcome. With auto_answers the counts come from the folder and the input need hold only the
// modes.
Outcome run(const Names& names, const std::string& input, bool auto_answers,
            const std::string& unreadable = "", Setting setting = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  PassWatcher runner(err);
  runner.shown = setting.shown;
  FakeFolder folder(std::set<std::string>(names.begin(), names.end()));
  folder.unreadable = unreadable;
  // The listing cache serves its listing again only while the stamp stays, so a fixed value is
  // what lets the tests expect a single listing for a run.
  folder.stamp_value = "unchanged";  // the runner renames nothing in it
  ListingCache listing(folder);
  std::optional<FoundCounts> found;
  // Works on the same cache that the dialogue gets next, so counting and renaming share one
  // listing. When it finds no counts, its reasons are already in err.
  if (auto_answers) found = count_for_auto(listing, err);
  const bool refused = auto_answers && !found;
  DialogueEnd end = DialogueEnd::input_ended;
  // Found counts stand in for typed ones, and at_terminal then plays no part; otherwise every
  // answer is read from the input.
  if (!refused)
    end = run_dialogue(DialogueStreams{in, out, err}, runner, listing,
                       found ? AnswerSource::counted(*found)
                             : AnswerSource::typed(setting.at_terminal),
                       kPlainRun, {});
  int passes_renaming = 0;
  // Each comparison adds 1 or 0. A pass that begins with nothing to rename, as for a flat set
  // answered as 0 files, is in runner.passes but is not counted here.
  for (const std::int64_t count : runner.passes) passes_renaming += count > 0;
  return Outcome{refused,     end,                out.str(),       err.str(),
                 runner.log,  runner.err_at_pass, folder.lookups, folder.listings,
                 runner.passed, passes_renaming};
}

// Ends every line with a newline, the last one too, as the error stream does; no lines give an
// empty text, which is how a case says that nothing is warned of.
std::string joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Every case runs on the same folder, three flat files and two subtasks of three, with answers
// that fit it or miss it. A warning must be out before the pass it concerns begins, and must not
// change what is then renamed.
TEST(AnswerChecks, WarnOfEveryMiscountBeforeThePassRenames) {
  const std::string w = "renumber: warning: ";
  const struct {
    // The answers in order: 0 for a flat set and subtasks or 1 for subtasks only; for a flat set
    // its mode and count; then the subtasks' mode, their number, and a count for each. So "0 0 4 0
    // 2 3 3" is four flat files and two subtasks of three, and "1 0 2 3 3" leaves the flat pair
    // out.
    const char* input;
    Lines flat_warnings;     // before the flat pass, when there is one
    Lines subtask_warnings;  // before the subtask pass
    // Renames planned, whether made or passed over: "0 0 4 0 2 3 3" plans 4 + 3 + 3 = 10, though
    // only nine sources are there. Counts below zero add nothing.
    std::size_t runs;
  } cases[] = {
      {"0 0 3 0 2 3 3", {}, {}, 9},
      {"0 0 2 0 2 3 3",
       {w + "03.txt is there too, but the flat set was answered as 2 files; it keeps its name"},
       {}, 8},
      {"0 0 4 0 2 3 3", {w + "the flat set was answered as 4 files, but 04.txt is not there"}, {},
       10},
      {"0 0 3 0 1 3", {},
       {w + "subtask2_01.txt is there too, but 1 subtask was answered; subtask 2 keeps its names"},
       6},
      {"0 0 3 0 2 2 4", {},
       {w + "subtask1_03.txt is there too, but subtask 1 was answered as 2 files; it keeps its "
            "name",
        w + "subtask 2 was answered as 4 files, but subtask2_04.txt is not there"},
       9},
      {"0 0 3 0 3 3 3 1", {},
       {w + "subtask 3 was answered as 1 file, but subtask3_01.txt is not there"}, 10},
      {"1 0 2 3 3", {},
       {w + "01.txt is there too, but subtask sets only were answered; the flat set keeps its "
            "names"},
       6},
      {"1 0 2 5000 3", {},
       {w + "01.txt is there too, but subtask sets only were answered; the flat set keeps its "
            "names",
        w + "subtask 1 was answered as 5000 files, but subtask1_04.txt to subtask1_5000.txt are "
            "not there"},
       5003},
      {"0 0 0 0 2 0 -2", {w + "01.txt is there too, but the flat set was answered as 0 files; it "
                              "keeps its name"},
       {w + "subtask1_01.txt is there too, but subtask 1 was answered as 0 files; it keeps its "
            "name",
        w + "subtask2_01.txt is there too, but subtask 2 was answered as -2 files; it keeps its "
            "name"},
       0},
      {"0 1 3 1 -1", {},
       {w + "subtask1_01.txt is there too, but -1 subtasks were answered; subtask 1 keeps its "
            "names"},
       3},
  };
  for (const auto& c : cases) {
    const Outcome r = run(kThreeSets, c.input, false);
    EXPECT_EQ(r.end, DialogueEnd::answered) << c.input;
    const bool flat_pass = c.input[0] == '0';
    // Stops the test on a wrong number of passes, since front() and back() below must not be
    // called on an empty list. A flat set answered as 0 files still begins its pass, so it counts
    // here.
    ASSERT_EQ(r.err_at_pass.size(), flat_pass ? 2u : 1u) << c.input;
    if (flat_pass) {
      // Equal, not just contained: a subtask warning that came out this early would fail the case
      // as well.
      EXPECT_EQ(r.err_at_pass.front(), joined(c.flat_warnings)) << c.input;
    }
    Lines all = c.flat_warnings;
    all.insert(all.end(), c.subtask_warnings.begin(), c.subtask_warnings.end());
    EXPECT_EQ(r.err_at_pass.back(), joined(all)) << c.input;
    // The same text as at the last pass, so nothing is written to the error stream once that pass
    // has begun.
    EXPECT_EQ(r.err, joined(all)) << c.input;
    // The renames go ahead as answered: each is made, or passed over when
    // its source is not there.
    std::size_t runs = 0;
    for (const std::string& entry : r.log) runs += entry.rfind("run ", 0) == 0;
    // One log entry can stand for many sources passed over, so their total comes from r.passed.
    // For 5000 and 3 answered, 6 runs and 4997 passed over make 5003.
    EXPECT_EQ(runs + static_cast<std::size_t>(r.passed), c.runs) << c.input;
    // A look-up a set and one for the set after the last, and one listing
    // for the run, whatever the counts.
    EXPECT_LE(r.lookups, 12) << c.input;
    // One listing serves both passes; a run with no rename planned, as with "0 0 0 0 2 0 -2",
    // makes none.
    EXPECT_EQ(r.listings, std::min(r.passes_renaming, 1)) << c.input;
  }
}

// Writes the numbers without leading zeros, both ends included. From 1 to 11 that gives
// look-alikes for 1 to 9 only: 10.txt and 11.txt are already the right names.
Names numbered(int first, int last, const std::string& prefix, const std::string& suffix) {
  Names names;
  for (int n = first; n <= last; ++n) names.push_back(prefix + std::to_string(n) + suffix);
  return names;
}

// Every file of a count that is not there is named, as runs, before the pass
// renames; so is a name there that is one of them written another way.
TEST(AnswerChecks, NameEveryMissingFileAndEachLookAlike) {
  const std::string w = "renumber: warning: ";
  Names hole = run_of(30, 2);
  hole.erase(hole.begin() + 16);  // subtask2_17.txt
  Names many_cases;
  // The fake folder tells case apart, so none of these twelve counts as its lower-case name, and
  // all twelve are reported missing.
  for (int n = 1; n <= 12; ++n) many_cases.push_back(file_digits(n) + ".TXT");
  Lines many_cases_err = {w + "the flat set was answered as 12 files, but 01.txt to 12.txt are "
                              "not there"};
  // Only the first ten look-alikes get a line of their own; the other two of the twelve are summed
  // up in the line after them.
  for (int n = 1; n <= 10; ++n)
    many_cases_err.push_back(w + file_digits(n) + ".TXT differs from " + flat_file(n) +
                             " only in case; it keeps its name");
  many_cases_err.push_back(w + "and 2 more names written another way keep theirs");
  const struct {
    const char* what;
    Names names;
    const char* input;
    Lines err;
  } cases[] = {
      {"no leading zero", numbered(1, 11, "", ".txt"), "0 0 11 0 0",
       {w + "the flat set was answered as 11 files, but 01.txt to 09.txt are not there",
        w + "1.txt is written in another width than 01.txt; it keeps its name",
        w + "2.txt is written in another width than 02.txt; it keeps its name",
        w + "3.txt is written in another width than 03.txt; it keeps its name",
        w + "4.txt is written in another width than 04.txt; it keeps its name",
        w + "5.txt is written in another width than 05.txt; it keeps its name",
        w + "6.txt is written in another width than 06.txt; it keeps its name",
        w + "7.txt is written in another width than 07.txt; it keeps its name",
        w + "8.txt is written in another width than 08.txt; it keeps its name",
        w + "9.txt is written in another width than 09.txt; it keeps its name"}},
      {"one missing in the middle of a subtask", run_of(5, 1) + hole, "1 0 2 5 30",
       {w + "subtask 2 was answered as 30 files, but subtask2_17.txt is not there"}},
      {"runs of missing files", run_of(2) + Names{"04.txt", "07.txt"}, "0 0 9 0 0",
       {w + "the flat set was answered as 9 files, but 03.txt, 05.txt to 06.txt and 08.txt to "
            "09.txt are not there"}},
      {"another case, on a system that tells case apart", many_cases, "0 0 12 0 0",
       many_cases_err},
      {"a look-alike beside its own name is another file", run_of(3) + Names{"2.txt"},
       "0 0 3 0 0", {}},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.names, c.input, false);
    EXPECT_EQ(r.end, DialogueEnd::answered) << c.what;
    // The first pass already has every warning, whether it is the flat pass or, for answers that
    // start with 1, the subtask pass.
    EXPECT_EQ(r.err_at_pass.front(), joined(c.err)) << c.what;
    EXPECT_EQ(r.err, joined(c.err)) << c.what;
  }
}

// A typo'd count costs what the folder holds: the sources that are not
// there are passed over in one step, in the dry run too, and the numbering
// runs on as answered.
TEST(MissingSources, AreConnectedRunsPassedOverInOneStep) {
  // Twelve flat files are there out of a million answered, so 1000000 - 12 = 999988 sources are
  // missing, and one subtask file follows them.
  const Outcome flat = run(run_of(12) + run_of(1, 1), "0 0 1000000 0 1 1", false);
  EXPECT_EQ(flat.end, DialogueEnd::answered);
  Lines expected;
  for (int n = 1; n <= 12; ++n)
    expected.push_back("run ren " + flat_file(n) + " " + target(n));
  // A pass entry gives the first source, the last one and how many there are, so a million
  // answered costs thirteen entries here, not a million.
  expected.push_back("pass 13.txt 1000000.txt 999988");
  // The number follows from the answered million, not from the twelve files found. The flat set's
  // renames above have no echo entries, while a subtask's rename is echoed before it is run.
  expected.push_back("echo ren subtask1_01.txt .1000001.in");
  expected.push_back("run ren subtask1_01.txt .1000001.in");
  EXPECT_EQ(flat.log, expected);

  // The real run's subtask pass shows every line it names; a dry run none
  // of those passed over.
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "not shown");
    Setting setting;
    setting.shown = shown;
    const Outcome r =
        run(run_of(2, 1) + Names{"subtask1_05.txt"}, "1 0 1 1000", false, "", setting);
    // Echoes are only counted, and the other entries kept in order, so the same list of renames
    // and gaps can be expected for both settings.
    std::size_t echoes = 0;
    Lines others;
    for (const std::string& entry : r.log) {
      if (entry.rfind("echo ", 0) == 0)
        ++echoes;
      else
        others.push_back(entry);
    }
    // A file that is there splits the missing ones: 03 to 04 are 2, then 05 is renamed, then 06 to
    // 1000 are 995. With the three renames that makes the 1000 answered.
    EXPECT_EQ(others, (Lines{"run ren subtask1_01.txt .1.in", "run ren subtask1_02.txt .2.in",
                             "pass subtask1_03.txt subtask1_04.txt 2",
                             "run ren subtask1_05.txt .5.in",
                             "pass subtask1_06.txt subtask1_1000.txt 995"}));
    // When lines passed over are shown, all 1000 are echoed; otherwise just the three whose
    // sources are there.
    EXPECT_EQ(echoes, shown ? 1000u : 3u);
    EXPECT_EQ(r.listings, 1);
  }
}

// At a terminal, a count far past the folder is asked about before anything
// is renamed, on standard error; piped, or typed ahead on its line, it goes
// ahead as answered.
TEST(FarCounts, AreAskedAboutAtATerminal) {
  // A prompt, so it ends without a newline, and whatever is written next follows on the same line;
  // the expected texts below are joined accordingly.
  const std::string asked =
      "renumber: the flat set was answered as 1000000 files, but 12 of them are there; type "
      "1000000 again to go ahead, or the right count: ";
  const std::string far = "renumber: warning: the flat set was answered as 1000000 files, but "
                          "13.txt to 1000000.txt are not there\n";
  const struct {
    const char* what;
    bool at_terminal;
    // Where the lines break matters: the question is asked only when nothing more stands on the
    // count's line. "0 0 1000000 0 0" on one line therefore goes ahead with a warning, while "0 0
    // 1000000" alone brings the question, and the next line answers it.
    const char* input;
    std::string err;
    std::int64_t runs;
    // Zero once the right count has been given, since the corrected count leaves no source
    // missing. A count of 111 with 12 files there is not asked about, and passes over 111 - 12 =
    // 99.
    std::int64_t passed;
  } cases[] = {
      {"the same count again", true, "0 0 1000000\n1000000\n0 0\n", asked + far, 12, 999988},
      {"the right count", true, "0 0 1000000\n12\n0 0\n", asked, 12, 0},
      {"another far count, then the right one", true, "0 0 1000000\n500\n12\n0 0\n",
       asked +
           "renumber: the flat set was answered as 500 files, but 12 of them are there; type 500 "
           "again to go ahead, or the right count: ",
       12, 0},
      {"a word, then the right count", true, "0 0 1000000\nyes\n12\n0 0\n",
       asked + "renumber: invalid answer 'yes': expected a whole number from -2147483648 to "
               "2147483647\n" + asked,
       12, 0},
      {"input ended", true, "0 0 1000000\n", asked, 0, 0},
      {"piped", false, "0 0 1000000\n0 0\n", far, 12, 999988},
      {"typed ahead", true, "0 0 1000000 0 0\n", far, 12, 999988},
      {"not far", true, "0 0 111\n0 0\n",
       "renumber: warning: the flat set was answered as 111 files, but 13.txt to 111.txt are not "
       "there\n",
       12, 99},
  };
  for (const auto& c : cases) {
    Setting setting;
    setting.at_terminal = c.at_terminal;
    const Outcome r = run(run_of(12), c.input, false, "", setting);
    EXPECT_EQ(r.err, c.err) << c.what;
    // Questions and warnings must stay out of standard output, which carries the prompts and
    // echoed lines.
    EXPECT_EQ(r.out.find("renumber"), std::string::npos) << c.what;
    std::int64_t runs = 0;
    for (const std::string& entry : r.log) runs += entry.rfind("run ", 0) == 0;
    EXPECT_EQ(runs, c.runs) << c.what;
    EXPECT_EQ(r.passed, c.passed) << c.what;
  }
  // A subtask's count likewise, once every count is in.
  Setting setting;
  setting.at_terminal = true;
  // The 5000 is the last count on its line, so the question waits for the next line, where 5
  // replaces it.
  const Outcome r = run(run_of(3, 1) + run_of(5, 2), "1 0 2 3 5000\n5\n", false, "", setting);
  EXPECT_EQ(r.err, "renumber: subtask 2 was answered as 5000 files, but 5 of them are there; "
                   "type 5000 again to go ahead, or the right count: ");
  EXPECT_EQ(r.passed, 0);
  // 3 + 5 = 8 renames, each with an echo entry and a run entry.
  EXPECT_EQ(r.log.size(), 16u);
}

// Runs each folder twice, once with the counts found and just the modes given, once with
// everything typed, and expects the same log from both.
TEST(AutoAnswers, AnswerEveryCountAsTheRightTypedAnswersWould) {
  Names eleven;
  std::string eleven_typed = "1 0 11";
  // Builds the folder and its typed answers together: one file in each subtask and a count of 1
  // for each. Past nine, text order and number order part, subtask10_01.txt sorting before
  // subtask2_01.txt, so counts or renames that followed text order would show up in the log.
  for (int s = 1; s <= 11; ++s) {
    eleven = eleven + run_of(1, s);
    eleven_typed += " 1";
  }
  const struct {
    const char* what;
    Names names;
    // Only what --auto still asks for: the mode of each kind of set that is there. The opening 0
    // or 1 of the typed answers is settled by the folder.
    std::string modes;
    std::string typed;  // the right answers, typed
    // Found answers are written after their prompts as if typed, while modes read from the input
    // are not. Left empty, the output is not compared.
    std::string out;
  } cases[] = {
      {"a flat set and two subtasks", kThreeSets, "0 0", "0 0 3 0 2 3 3",
       kMode1 + "0\n" + kMode + kNum + "3\n" + kMode + kSubs + "2\n" + count_prompt(1) + "3\n" +
           count_prompt(2) + "3\n"},
      {"subtask sets only", run_of(2, 1) + run_of(1, 2), "1", "1 1 2 2 1",
       kMode1 + "1\n" + kMode + kSubs + "2\n" + count_prompt(1) + "2\n" + count_prompt(2) +
           "1\n"},
      // No subtask set: their mode is answered too, so one mode is typed.
      {"a flat set only", run_of(2), "0", "0 0 2 0 0",
       kMode1 + "0\n" + kMode + kNum + "2\n" + kMode + "0\n" + kSubs + "0\n"},
      {"past 99", run_of(100) + run_of(101, 1) + Names{"notes.txt", ".1.out"}, "0 1",
       "0 0 100 1 1 101",
       kMode1 + "0\n" + kMode + kNum + "100\n" + kMode + kSubs + "1\n" + count_prompt(1) +
           "101\n"},
      {"eleven subtasks", eleven, "0", eleven_typed, ""},
  };
  for (const auto& c : cases) {
    const Outcome found = run(c.names, c.modes, true);
    const Outcome typed = run(c.names, c.typed, false);
    EXPECT_EQ(found.end, DialogueEnd::answered) << c.what;
    EXPECT_EQ(typed.end, DialogueEnd::answered) << c.what;
    EXPECT_EQ(found.log, typed.log) << c.what;
    // Without this, two runs that both did nothing would pass as equal.
    EXPECT_FALSE(found.log.empty()) << c.what;
    if (!c.out.empty()) {
      EXPECT_EQ(found.out, c.out) << c.what;
    }
    EXPECT_EQ(found.err, "") << c.what;
    EXPECT_EQ(found.listings, 1) << c.what;
  }
}

TEST(AutoAnswers, StillReadTheModesFromTheInput) {
  // The single 0 is the flat set's mode; the input ends at the subtasks' mode, after the flat set
  // has been renamed.
  const Outcome r = run(kThreeSets, "0", true);
  EXPECT_EQ(r.end, DialogueEnd::input_ended);
  EXPECT_EQ(r.out, kMode1 + "0\n" + kMode + kNum + "3\n" + kMode);
  EXPECT_EQ(r.err, "");  // the caller says so, with what was renamed
  EXPECT_EQ(r.log.size(), 3u);  // the flat set, run without echoes
}

// One entry outside the runs is enough to refuse the whole folder, even when the rest would give
// clear counts. Each such entry is named with its reason before the closing line.
TEST(AutoAnswers, RefuseAFolderTheyCannotTellAndAskNothing) {
  const std::string closing = " no run of data files; nothing was renamed";
  const std::string none =
      "renumber: --auto found no data files here (01.txt, ..., subtask1_01.txt, ...); nothing "
      "was renamed";
  Names many = run_of(1);
  Lines many_err;
  // 01.txt is there and 02.txt is not, so all twelve files from 03 to 14 are cut off from the run.
  // The first ten, 03 to 12, are named, and the other two only counted.
  for (int file_no = 3; file_no <= 14; ++file_no) {
    many.push_back(flat_file(file_no));
    if (file_no <= 12)
      many_err.push_back("renumber: " + flat_file(file_no) +
                         " does not run on from the others: 02.txt is not there");
  }
  many_err.push_back("renumber: and 2 more like these");
  // The total takes in all twelve entries, not just the ten that were named.
  many_err.push_back("renumber: --auto cannot tell the counts: 12 entries fit" + closing);
  const struct {
    const char* what;
    Names names;
    Lines err;
    std::string unreadable = "";
  } cases[] = {
      {"a gap", kThreeSets + Names{"05.txt"},
       {"renumber: 05.txt does not run on from the others: 04.txt is not there",
        "renumber: --auto cannot tell the counts: 1 entry fits" + closing}},
      {"a set from 02", {"02.txt", "03.txt", "subtask1_01.txt"},
       {"renumber: 02.txt does not run on from the others: 01.txt is not there",
        "renumber: 03.txt does not run on from the others: 01.txt is not there",
        "renumber: --auto cannot tell the counts: 2 entries fit" + closing}},
      {"a subtask after a missing one", run_of(2, 1) + run_of(2, 3),
       {"renumber: subtask3_01.txt does not run on from the others: subtask2_01.txt is not there",
        "renumber: subtask3_02.txt does not run on from the others: subtask2_01.txt is not there",
        "renumber: --auto cannot tell the counts: 2 entries fit" + closing}},
      {"other widths", kThreeSets + Names{"1.txt", "subtask1_4.txt", "007.txt"},
       {"renumber: 1.txt is written in another width than 01.txt",
        "renumber: 007.txt is written in another width than 07.txt",
        "renumber: subtask1_4.txt is written in another width than subtask1_04.txt",
        "renumber: --auto cannot tell the counts: 3 entries fit" + closing}},
      {"numbers 0", kThreeSets + Names{"00.txt", "subtask0_01.txt"},
       {"renumber: 00.txt is numbered 0, but the numbers start at 1",
        "renumber: subtask0_01.txt is numbered 0, but the numbers start at 1",
        "renumber: --auto cannot tell the counts: 2 entries fit" + closing}},
      {"more than ten entries outside the runs", many, many_err},
      {"an empty folder", {}, {none}},
      {"no data files", {"notes.md", ".1.in", "subtask1.txt"}, {none}},
      {"an unreadable folder", kThreeSets,
       {"renumber: cannot list the current folder: Permission denied"}, "Permission denied"},
  };
  for (const auto& c : cases) {
    // The input holds a full set of typed answers, so a dialogue that began by mistake would leave
    // prompts and renames for the checks below to catch.
    const Outcome r = run(c.names, "0 0 3 0 2 3 3", true, c.unreadable);
    EXPECT_TRUE(r.refused) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.err, joined(c.err)) << c.what;
    EXPECT_TRUE(r.log.empty()) << c.what;
    // The one look at the folder counts even when it fails, and a refusal does not try again.
    EXPECT_EQ(r.listings, 1) << c.what;
  }
}

}  // namespace
