// The answers checked against the folder and the counts that --auto finds,
// through the real executable in a real folder.

#include <filesystem>

#include "support/data_names.h"
#include "support/end_to_end.h"

namespace {

namespace fs = std::filesystem;

// Three sets of three files. Renamed in full they take the numbers 1 to 3, 4 to 6 and 7 to 9, in
// this order.
const char* const kThreeSets[] = {"01.txt",          "02.txt",          "03.txt",
                                  "subtask1_01.txt", "subtask1_02.txt", "subtask1_03.txt",
                                  "subtask2_01.txt", "subtask2_02.txt", "subtask2_03.txt"};

class AutoEndToEnd : public EndToEnd {
 protected:
  void make_three_sets(const TempFolder& in) {
    // Each file holds its own old name, so a test can tell after the run which file went where.
    for (const char* name : kThreeSets) in.write(name, std::string("data of ") + name);
  }
};

TEST_F(AutoEndToEnd, WarnsOfAMiscountBeforeRenamingAndRenamesAsAnswered) {
  make_three_sets(folder);
  // In order: 0 for a flat set, its mode 0, its 2 files, the subtasks' mode 0, 2 subtasks, and 3
  // files in each. That makes 2 + 3 + 3 = 8 renames, with 03.txt left out.
  const std::string answers = "0 0 2 0 2 3 3\n";
  const std::vector<std::string> warning = {
      "renumber: warning: 03.txt is there too, but the flat set was answered as 2 files; it "
      "keeps its name"};
  const Entries before = folder.entries();
  const ProcessResult dry = run(answers, {"-n"});
  EXPECT_EQ(dry.status, 0);
  // The dry run must give the same warning as the real one, followed by its summary.
  std::vector<std::string> foretold = warning;
  foretold.push_back("renumber: dry run: 8 renames planned, 0 would fail; nothing was renamed");
  expect_errors(dry.err, foretold);
  // The real run below starts from the same folder only if the dry run changed nothing.
  EXPECT_EQ(folder.entries(), before);

  const ProcessResult r = run(answers);
  EXPECT_EQ(r.status, 0);
  expect_errors(r.err, warning);
  const Entries after = folder.entries();
  EXPECT_EQ(after.at(".2.in"), "data of 02.txt");
  // The subtasks run on from the answered count, not from the files there: after 2 flat files the
  // next number is 3.
  EXPECT_EQ(after.at(".3.in"), "data of subtask1_01.txt");
  EXPECT_EQ(after.at("03.txt"), "data of 03.txt");
  // The 8 renamed files and 03.txt: none was lost or overwritten.
  EXPECT_EQ(after.size(), 9u);
}

TEST_F(AutoEndToEnd, AWarningLeavesTheExitStatusOfTheRenames) {
  make({"subtask1_01.txt", "subtask1_02.txt", "subtask1_03.txt"});
  // No flat set, mode 0, one subtask of 4 files where 3 exist. The status 1 comes from the rename
  // that fails; a warning alone leaves it at 0, as the test above shows.
  const ProcessResult r = run("1 0 1 4\n");
  EXPECT_EQ(r.status, 1);
  expect_errors(r.err, {"renumber: warning: subtask 1 was answered as 4 files, but "
                        "subtask1_04.txt is not there",
                        "renumber: subtask1_04.txt is not there: 1 rename not made",
                        "renumber: 1 of 4 renames failed"});
}

TEST_F(AutoEndToEnd, DryRunThenRunRenamesAsTheRightTypedAnswers) {
  make_three_sets(folder);
  // A folder is a data file too when it bears a data file's name.
  fs::remove(folder.path() / "subtask2_02.txt");
  // The file of that name had to go first, since a directory cannot be made over it.
  fs::create_directory(folder.path() / "subtask2_02.txt");
  // The twin is copied after that change and before any run, so both runs start from the same
  // entries. entries() gives "<dir>" as the contents of a directory, which tells the loop what to
  // make.
  TempFolder twin;
  for (const auto& [name, contents] : folder.entries())
    if (contents == "<dir>")
      fs::create_directory(twin.path() / name);
    else
      twin.write(name, contents);
  const Entries before = folder.entries();

  const std::string end = console_line_end();
  // The output up to the flat set's count. Answers that --auto supplies are written after their
  // prompts; the typed mode is not, so the next prompt follows kMode directly.
  const std::string shown = kMode1 + "0" + end + kMode + kNum + "3" + end;
  const ProcessResult dry = run("0 0\n", {"--auto", "-n"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  expect_errors(dry.err, {"renumber: dry run: 9 renames planned, 0 would fail; nothing was renamed"});
  // A dry run lists the flat set's renames as soon as its count is known, before it asks about the
  // subtasks.
  EXPECT_EQ(dry.out.rfind(shown + "ren 01.txt .1.in" + end, 0), 0u) << dry.out;
  // The first subtask file gets .4.in, after the three flat files.
  EXPECT_NE(dry.out.find(kMode + kSubs + "2" + end + count_prompt(1) + "3" + end +
                         count_prompt(2) + "3" + end + "ren subtask1_01.txt .4.in" + end),
            std::string::npos)
      << dry.out;
  EXPECT_EQ(folder.entries(), before);

  const ProcessResult r = run("0 0\n", {"-a"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Here the next prompt follows the count at once: without -n the renames are not listed.
  EXPECT_EQ(r.out.rfind(shown + kMode + kSubs + "2" + end, 0), 0u) << r.out;
  // The same answers with the counts typed: 3 flat files, then 2 subtasks of 3 and 3. The twin
  // folder must end up the same.
  const ProcessResult typed = run_process(RENUMBER_EXECUTABLE, {}, twin.path(), "0 0 3 0 2 3 3\n");
  EXPECT_EQ(typed.status, 0);
  EXPECT_EQ(folder.entries(), twin.entries());
  // Second file of the second subtask: 3 + 3 + 2 = 8. The directory was counted and renamed like a
  // file.
  EXPECT_EQ(folder.entries().at(".8.in"), "<dir>");
}

// Where it finds no subtask set, their mode is answered too: the one mode
// typed is the flat set's, and the run ends with every question answered.
TEST_F(AutoEndToEnd, AFlatSetOnlyTakesOneModeTyped) {
  make({"01.txt", "02.txt"});
  const std::string end = console_line_end();
  const ProcessResult r = run("1\n", {"--auto"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The whole output is compared, so the 0 for the subtasks' mode and the 0 for their number must
  // both be written by the tool.
  EXPECT_EQ(r.out, kMode1 + "0" + end + kMode + kNum + "2" + end + kMode + "0" + end + kSubs +
                       "0" + end);
  EXPECT_EQ(folder.entries(), (Entries{{".1.out", "data of 01.txt"}, {".2.out", "data of 02.txt"}}));
}

TEST_F(AutoEndToEnd, FindsRunsPast99) {
  Entries expected;
  // 100 is the first number with three digits, so the run must go on from 99.txt to a longer name.
  for (int file_no = 1; file_no <= 100; ++file_no) {
    const std::string name = flat_file(file_no);
    folder.write(name, name);
    expected[target(file_no, 1)] = name;
  }
  // Only the first 1 is needed, as there is no subtask set to take a mode for.
  const ProcessResult r = run("1 1\n", {"--auto"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(kNum + "100" + console_line_end()), std::string::npos);
  EXPECT_EQ(folder.entries(), expected);
}

TEST_F(AutoEndToEnd, RefusesAFolderItCannotTellWithoutTouchingIt) {
  // In the first case 04.txt and subtask1_1.txt are the 2 entries counted; notes.txt is no data
  // file by its name and goes unmentioned. In the last case such names are all there is, and the
  // message differs.
  const struct {
    const char* what;
    std::vector<const char*> names;
    std::vector<std::string> err;
  } cases[] = {
      {"a gap and another width",
       {"01.txt", "02.txt", "04.txt", "subtask1_01.txt", "subtask1_1.txt", "notes.txt"},
       {"renumber: 04.txt does not run on from the others: 03.txt is not there",
        "renumber: subtask1_1.txt is written in another width than subtask1_01.txt",
        "renumber: --auto cannot tell the counts: 2 entries fit no run of data files; nothing "
        "was renamed"}},
      {"names that differ from the tool's only in case, on every system",
       {"01.txt", "02.TXT", "Subtask1_01.txt"},
       {"renumber: 02.TXT differs from 02.txt only in case",
        "renumber: Subtask1_01.txt differs from subtask1_01.txt only in case",
        "renumber: --auto cannot tell the counts: 2 entries fit no run of data files; nothing "
        "was renamed"}},
      {"no data files", {"notes.txt", ".1.in"},
       {"renumber: --auto found no data files here (01.txt, ..., subtask1_01.txt, ...); "
        "nothing was renamed"}},
  };
  for (const auto& c : cases) {
    // A new folder for each case, but shared by both runs of it: the second run finds the folder
    // as the first left it.
    TempFolder here;
    for (const char* name : c.names) here.write(name, name);
    const Entries before = here.entries();
    // -na is -n and -a in one word; a dry run must refuse with the same status and messages.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--auto"}, std::vector<std::string>{"-na"}}) {
      const ProcessResult r = run_process(RENUMBER_EXECUTABLE, arguments, here.path(), "0 0\n");
      EXPECT_EQ(r.status, 5) << c.what;
      // Empty output means that the refusal comes before the first prompt.
      EXPECT_EQ(r.out, "") << c.what;
      expect_errors(r.err, c.err);
      EXPECT_EQ(here.entries(), before) << c.what;
    }
  }
}

}  // namespace
