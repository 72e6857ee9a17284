// The options and the dry run, through the real executable.

#include <filesystem>

#include "platform/console_window.h"
#include "support/data_names.h"
#include "support/end_to_end.h"

namespace {

namespace fs = std::filesystem;

// The lines of `out` that show a command starting with `start`; a prompt may
// stand before one on its line.
std::vector<std::string> rename_lines(const std::string& out, const std::string& start) {
  std::vector<std::string> result;
  for (const std::string& line : lines_of(out)) {
    const std::size_t at = line.find("ren ");
    if (at != std::string::npos && line.compare(at, start.size(), start) == 0)
      result.push_back(line.substr(at));
  }
  return result;
}

// The lines of `err` that report a failed rename, or all the others.
std::vector<std::string> failure_lines(const std::string& err, bool failures = true) {
  const std::string not_made = " not made";
  std::vector<std::string> result;
  for (const std::string& line : lines_of(err))
    if ((line.rfind("renumber: cannot rename ", 0) == 0 ||
         (line.size() > not_made.size() &&
          line.compare(line.size() - not_made.size(), not_made.size(), not_made) == 0)) ==
            failures &&
        line.rfind("renumber: warning: ", 0) != 0)
      result.push_back(line);
  return result;
}

// The warnings that the answers disagree with the folder.
std::vector<std::string> warning_lines(const std::string& err) {
  std::vector<std::string> result;
  for (const std::string& line : lines_of(err))
    if (line.rfind("renumber: warning: ", 0) == 0) result.push_back(line);
  return result;
}

TEST_F(EndToEnd, HelpAndVersionAskNothingAndRenameNothing) {
  make({"subtask1_01.txt"});
  const Entries before = folder.entries();
  // As GNU tools take them: wherever it stands, in a bundle, abbreviated.
  std::vector<std::vector<std::string>> helps = {
      {"--help"}, {"-h"}, {"-n", "--help"}, {"foo", "--help"}, {"-nh"}, {"--he"}};
  if (takes_slash_help()) helps.push_back({"/?"});
  for (const auto& arguments : helps) {
    const ProcessResult r = run("1 0 1 1\n", arguments);
    EXPECT_EQ(r.status, 0) << arguments.back();
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("Usage: renumber [-n]", 0), 0u) << r.out;
    for (const char* option : {"-n, --dry-run", "-a, --auto", "-h, --help", "--version"})
      EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--version"}, {"--version", "foo"}, {"foo", "--vers"}}) {
    const ProcessResult version = run("1 0 1 1\n", arguments);
    EXPECT_EQ(version.status, 0) << arguments[0];
    EXPECT_EQ(version.out, std::string("renumber 1.0.0") + console_line_end()) << arguments[0];
  }
  EXPECT_EQ(folder.entries(), before);
}

// --help speaks of the system it runs on: its help option, how an
// interrupted run ends, where the records are kept.
TEST_F(EndToEnd, HelpSpeaksOfItsOwnSystem) {
  const ProcessResult r = run("", {"--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  const bool windows = takes_slash_help();
  const struct {
    const char* text;
    bool on_windows;
  } pieces[] = {
      {"-h, --help     show this help and exit; /? too", true},
      {"0xC000013A", true},
      {"%LOCALAPPDATA%\\renumber", true},
      {"128+N", false},
      {"$XDG_STATE_HOME/renumber", false},
      {"'ls -A'", false},
  };
  for (const auto& piece : pieces)
    EXPECT_EQ(r.out.find(piece.text) != std::string::npos, piece.on_windows == windows)
        << piece.text << " in:\n" << r.out;
}

// --help fits a screen: the options in short, the exit statuses on a few
// lines, the rest left to the manual page; and it names where that is.
TEST_F(EndToEnd, HelpFitsOneScreen) {
  const ProcessResult r = run("", {"--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  EXPECT_LE(lines.size(), 40u) << r.out;
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
  EXPECT_NE(r.out.find(takes_slash_help() ? "README.md" : "man renumber"), std::string::npos)
      << r.out;
}

TEST_F(EndToEnd, RefusesAnUnknownOptionOrAnOperandBeforeAsking) {
  make({"subtask1_01.txt"});
  const Entries before = folder.entries();
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"-x"}, "renumber: unknown option '-x'; try 'renumber --help'"},
      {{"--force"}, "renumber: unknown option '--force'; try 'renumber --help'"},
      {{"somefile"}, "renumber: unexpected argument 'somefile'; try 'renumber --help'"},
      {{"-n", "subtask1_01.txt"},
       "renumber: unexpected argument 'subtask1_01.txt'; try 'renumber --help'"},
      {{"--dry-run=1"}, "renumber: option '--dry-run' takes no value; try 'renumber --help'"},
      {{"--dry=1"}, "renumber: option '--dry-run' takes no value; try 'renumber --help'"},
      {{"-nx"}, "renumber: unknown option '-x'; try 'renumber --help'"},
      {{"--", "--help"}, "renumber: unexpected argument '--help'; try 'renumber --help'"},
      // On Windows "/x" reads as an option of Windows' tools, whose help is "/?".
      {{"/x"}, takes_slash_help() ? "renumber: unexpected argument '/x'; try 'renumber /?'"
                                  : "renumber: unexpected argument '/x'; try 'renumber --help'"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = run("1 0 1 1\n", c.arguments);
    EXPECT_EQ(r.status, 64) << c.message;
    EXPECT_EQ(r.out, "");
    expect_errors(r.err, {c.message});
  }
  EXPECT_EQ(folder.entries(), before);
}

// The dry run is the plan of the real run: the same lines, the same
// failures with the same reasons, and the same exit status; and it always
// closes saying that it was a dry run.
TEST(DryRun, ReportsWhatTheRealRunThenDoes) {
  const struct {
    const char* name;
    std::vector<const char*> files;
    std::vector<const char*> folders;
    const char* answers;
    const char* closing;  // the dry run's last line
    std::size_t planned;  // how many lines the dry run shows
  } cases[] = {
      {"clean flat set and subtask sets",
       {"01.txt", "02.txt", "subtask1_01.txt", "subtask2_01.txt"}, {}, "0 0 2 1 2 1 1",
       "4 renames planned, 0 would fail", 4},
      {"missing sources", {"01.txt", "subtask1_02.txt"}, {}, "0 1 2 0 1 3",
       "5 renames planned, 3 would fail", 2},
      {"targets taken by a file and a folder",
       {"01.txt", "subtask1_01.txt", "subtask1_02.txt", ".2.in"}, {".3.in"}, "0 0 1 0 1 2",
       "3 renames planned, 2 would fail", 3},
      {"a folder as a source", {"subtask1_01.txt"}, {"subtask1_02.txt"}, "1 1 1 2",
       "2 renames planned, 0 would fail", 2},
      {"one rename", {"subtask1_01.txt"}, {}, "1 1 1 1", "1 rename planned, 0 would fail", 1},
      {"input ends early", {"01.txt", "02.txt", ".1.out"}, {}, "0 1 2 0 2 1",
       "2 renames planned, 1 would fail", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder data;
    for (const char* name : c.files) data.write(name, std::string("data of ") + name);
    for (const char* name : c.folders) fs::create_directory(data.path() / name);
    const Entries before = data.entries();
    const ProcessResult dry = run_process(RENUMBER_EXECUTABLE, {"--dry-run"}, data.path(), c.answers);
    EXPECT_EQ(data.entries(), before) << "the dry run renamed";
    const ProcessResult real = run_process(RENUMBER_EXECUTABLE, {}, data.path(), c.answers);

    EXPECT_EQ(dry.status, real.status);
    EXPECT_EQ(failure_lines(dry.err), failure_lines(real.err));
    EXPECT_EQ(warning_lines(dry.err), warning_lines(real.err));
    std::vector<std::string> closing = {"renumber: dry run: " + std::string(c.closing) +
                                        "; nothing was renamed"};
    if (real.status & 2)
      closing.insert(closing.begin(),
                     "renumber: input ended before every question was answered; 1 rename would "
                     "have been done, 1 would have failed");
    EXPECT_EQ(failure_lines(dry.err, false), closing);
    // The real run echoes the subtask sets' lines; the dry run shows those
    // and the flat set's too, but for those whose sources are not there.
    std::vector<std::string> echoed_there;
    for (const std::string& line : rename_lines(real.out, "ren subtask")) {
      const std::string source = line.substr(4, line.find(' ', 4) - 4);
      for (const auto* names : {&c.files, &c.folders})
        for (const char* name : *names)
          if (source == name) echoed_there.push_back(line);
    }
    EXPECT_EQ(rename_lines(dry.out, "ren subtask"), echoed_there);
    EXPECT_EQ(rename_lines(dry.out, "ren ").size(), c.planned);
  }
}

TEST_F(EndToEnd, DryRunShowsTheFlatSetAndCountsWhatWouldFail) {
  make({"01.txt", "subtask1_01.txt"});
  const ProcessResult r = run("0 0 2 0 1 1\n", {"-n"});
  EXPECT_EQ(r.status, 1);
  const std::string end = console_line_end();
  EXPECT_EQ(r.out, kMode1 + kMode + kNum + "ren 01.txt .1.in" + end + kMode + kSubs +
                       count_prompt(1) + "ren subtask1_01.txt .3.in" + end);
  expect_errors(r.err, {"renumber: warning: the flat set was answered as 2 files, but 02.txt is "
                        "not there",
                        "renumber: 02.txt is not there: 1 rename not made",
                        "renumber: dry run: 3 renames planned, 1 would fail; nothing was renamed"});
}

// The flat set's renames are echoed only with --verbose, before each rename,
// as the subtask sets' are; a dry run shows each line once either way.
TEST(Verbose, EchoesTheFlatSetsRenamesToo) {
  const std::string end = console_line_end();
  const std::string flat = "ren 01.txt .1.in" + end + "ren 02.txt .2.in" + end;
  const struct {
    std::vector<std::string> arguments;
    bool flat_shown, dry_run;
  } cases[] = {
      {{}, false, false},           {{"-v"}, true, false}, {{"--verbose"}, true, false},
      {{"-nv"}, true, true},        {{"-n"}, true, true},
  };
  for (const auto& c : cases) {
    TempFolder data;
    for (const char* name : {"01.txt", "02.txt", "subtask1_01.txt"}) data.write(name, name);
    const ProcessResult r =
        run_process(RENUMBER_EXECUTABLE, c.arguments, data.path(), "0 0 2 0 1 1\n");
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(r.status, 0) << shown << ": " << r.err;
    EXPECT_EQ(r.out, kMode1 + kMode + kNum + (c.flat_shown ? flat : "") + kMode + kSubs +
                         count_prompt(1) + "ren subtask1_01.txt .3.in" + end)
        << shown;
    EXPECT_EQ(data.entries().count(".3.in"), c.dry_run ? 0u : 1u) << shown;
  }
}

// A dry run whose input ends early says what the real run would have
// renamed by then, not that nothing was.
TEST(DryRun, EndingEarlySaysWhatTheRealRunWouldHaveRenamed) {
  const std::string ended = "renumber: input ended before every question was answered; ";
  const struct {
    const char* answers;
    std::vector<std::string> errors;
  } cases[] = {
      {"0 0 12\n",
       {ended + "12 renames would have been done, 0 would have failed",
        "renumber: dry run: 12 renames planned, 0 would fail; nothing was renamed"}},
      {"0 0 12 0 2 1\n",
       {ended + "12 renames would have been done, 0 would have failed",
        "renumber: dry run: 12 renames planned, 0 would fail; nothing was renamed"}},
      {"0 0\n",
       {ended + "nothing would have been renamed",
        "renumber: dry run: 0 renames planned, 0 would fail; nothing was renamed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    TempFolder data;
    for (int file_no = 1; file_no <= 12; ++file_no) data.write(flat_file(file_no), "data");
    const Entries before = data.entries();
    const ProcessResult r = run_process(RENUMBER_EXECUTABLE, {"-n"}, data.path(), c.answers);
    EXPECT_EQ(r.status, 2);
    expect_errors(r.err, c.errors);
    EXPECT_EQ(data.entries(), before);
  }
}

TEST_F(EndToEnd, AnAbbreviatedDryRunIsADryRun) {
  make({"subtask1_01.txt"});
  const Entries before = folder.entries();
  const ProcessResult r = run("1 0 1 1\n", {"--dry"});
  EXPECT_EQ(r.status, 0);
  expect_errors(r.err, {"renumber: dry run: 1 rename planned, 0 would fail; nothing was renamed"});
  EXPECT_EQ(folder.entries(), before);
}

TEST_F(EndToEnd, ACountWithATypoStartsNoRenames) {
  make({"01.txt", "02.txt"});
  const ProcessResult r = run("0 0 1O\x1b[31m 7\n1\n1 0\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind(kMode1 + kMode + kNum + kNum + kMode + kSubs, 0), 0u) << r.out;
  expect_errors(r.err, {"renumber: invalid answer '1O\\x1b[31m': expected a whole number from "
                        "-2147483648 to 2147483647",
                        "renumber: warning: 02.txt is there too, but the flat set was answered as "
                        "1 file; it keeps its name"});
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "data of 01.txt"}, {"02.txt", "data of 02.txt"}}));
}

}  // namespace
