/*
 * Checks parse_options without starting the program: argument lists go in, and the returned
 * Options are compared with the expected action, flags and complaint. Three of the tests run
 * tables or lists of hand-written command lines; the other walks kOptionTable itself, so an entry
 * added there is tested with no new row here. Each call gets its own argument list and returns a
 * fresh result, so neither rows nor tests depend on their order.
 */
#include "app/options.h"
#include "app/option_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Action = Options::Action;

// The rows fix which word wins when several compete. Help, version and an unknown option settle
// the result where they stand: "-n --help -x" is help, while "-x --help" is refused for "-x". An
// operand is refused only if no later help or version turns up, so "foo --help" is help. After
// "--" each word is an operand, so "-- --help" is refused.
TEST(Options, ReadsTheArgumentsAsGnuToolsDo) {
  const struct {
    std::vector<std::string_view> arguments;
    // Passed to parse_options as its second argument, so both readings of "/?" are tested on
    // whatever system runs the tests.
    bool slash_help;
    Action action;
    // Expected false in each row whose action is not run, even after a "-n": "-n --help -x" must
    // come back with dry_run unset.
    bool dry_run;
    // Empty unless the action is refuse. An escape byte in an argument must appear here as the
    // four visible characters \x1b, so that a complaint can't send control codes to the terminal.
    // A bad letter in a bundle is named alone: "-nx" and "-xn" both complain of '-x'.
    const char* complaint;
  } cases[] = {
      {{}, false, Action::run, false, ""},
      {{"-n"}, false, Action::run, true, ""},
      {{"--dry-run", "-n"}, false, Action::run, true, ""},
      {{"--"}, false, Action::run, false, ""},
      {{"-h"}, false, Action::help, false, ""},
      {{"-n", "--help", "-x"}, false, Action::help, false, ""},
      {{"--version", "--help"}, false, Action::version, false, ""},
      {{"/?"}, true, Action::help, false, ""},
      {{"-n", "/?", "--version"}, true, Action::help, false, ""},
      {{"/?"}, false, Action::refuse, false, "unexpected argument '/?'; try 'renumber --help'"},
      // Where "/?" is the help, a word such as "/x" is taken for an option
      // of Windows' tools: the complaint points to "/?".
      {{"--", "/?"}, true, Action::refuse, false, "unexpected argument '/?'; try 'renumber /?'"},
      {{"/x"}, true, Action::refuse, false, "unexpected argument '/x'; try 'renumber /?'"},
      {{"-n", "/help"}, true, Action::refuse, false,
       "unexpected argument '/help'; try 'renumber /?'"},
      {{"/x"}, false, Action::refuse, false, "unexpected argument '/x'; try 'renumber --help'"},
      {{"-x"}, true, Action::refuse, false, "unknown option '-x'; try 'renumber --help'"},
      {{"-x", "--help"}, false, Action::refuse, false, "unknown option '-x'; try 'renumber --help'"},
      {{"-nx"}, false, Action::refuse, false, "unknown option '-x'; try 'renumber --help'"},
      {{"--dry-run", "-xn"}, false, Action::refuse, false,
       "unknown option '-x'; try 'renumber --help'"},
      {{"--force"}, false, Action::refuse, false,
       "unknown option '--force'; try 'renumber --help'"},
      {{"--dry-run=1"}, false, Action::refuse, false,
       "option '--dry-run' takes no value; try 'renumber --help'"},
      {{"--dry=1"}, false, Action::refuse, false,
       "option '--dry-run' takes no value; try 'renumber --help'"},
      // Bundles, abbreviations, and operands before options.
      {{"-nh"}, false, Action::help, false, ""},
      {{"--dry"}, false, Action::run, true, ""},
      {{"--d", "--vers"}, false, Action::version, false, ""},
      {{"foo", "--help"}, false, Action::help, false, ""},
      {{"foo", "--version"}, false, Action::version, false, ""},
      {{"--version", "foo"}, false, Action::version, false, ""},
      {{"foo", "-n"}, false, Action::refuse, false,
       "unexpected argument 'foo'; try 'renumber --help'"},
      {{"-"}, false, Action::refuse, false, "unexpected argument '-'; try 'renumber --help'"},
      {{"--", "-n"}, false, Action::refuse, false, "unexpected argument '-n'; try 'renumber --help'"},
      {{"--", "--help"}, false, Action::refuse, false,
       "unexpected argument '--help'; try 'renumber --help'"},
      {{"-n", "data\x1b[2J"}, false, Action::refuse, false,
       "unexpected argument 'data\\x1b[2J'; try 'renumber --help'"},
      {{"--\x1b[2J"}, false, Action::refuse, false,
       "unknown option '--\\x1b[2J'; try 'renumber --help'"},
      {{"-a", "--undo"}, false, Action::refuse, false,
       "--auto and --undo cannot go together; try 'renumber --help'"},
      {{"--ver"}, false, Action::refuse, false,
       "ambiguous option '--ver'; it could be '--verbose' or '--version'; try 'renumber --help'"},
      // --history only reads: nothing goes with it.
      {{"--history", "--undo"}, false, Action::refuse, false,
       "--history and --undo cannot go together; try 'renumber --help'"},
      {{"-a", "--hist"}, false, Action::refuse, false,
       "--history and --auto cannot go together; try 'renumber --help'"},
      {{"--history", "-n"}, false, Action::refuse, false,
       "--history and --dry-run cannot go together; try 'renumber --help'"},
      {{"-v", "--history"}, false, Action::refuse, false,
       "--history and --verbose cannot go together; try 'renumber --help'"},
      {{"--h"}, false, Action::refuse, false,
       "ambiguous option '--h'; it could be '--help' or '--history'; try 'renumber --help'"},
      {{"--history", "--help"}, false, Action::help, false, ""},
  };
  for (const auto& c : cases) {
    const Options options = parse_options(c.arguments, c.slash_help);
    std::string shown;
    // Joins the whole command line for the failure message, since many rows share their first
    // word. The row with no arguments shows as an empty string.
    for (const std::string_view argument : c.arguments) shown += std::string(argument) + " ";
    EXPECT_EQ(options.action, c.action) << shown;
    EXPECT_EQ(options.dry_run, c.dry_run) << shown;
    EXPECT_EQ(options.complaint, c.complaint) << shown;
  }
}

// Unlike --auto with --undo, which is refused, --dry-run and --verbose combine with either of
// them. "--verb" is the shortest form of --verbose that works, as "--ver" also fits --version.
TEST(Options, TakesAutoAndUndoAloneOrWithTheDryRun) {
  const struct {
    std::vector<std::string_view> arguments;
    // The rows fill these by position, so the order matters: "-nva" is true, true, false, true.
    // Each row states all four, which also catches an option that sets a flag besides its own.
    bool dry_run, auto_answers, undo, verbose;
  } cases[] = {
      {{"-a"}, false, true, false, false},
      {{"--auto"}, false, true, false, false},
      {{"-na"}, true, true, false, false},
      {{"--au", "-n"}, true, true, false, false},
      {{"--undo"}, false, false, true, false},
      {{"--un", "--dry-run"}, true, false, true, false},
      {{"-v"}, false, false, false, true},
      {{"--verb", "-a"}, false, true, false, true},
      {{"-nva"}, true, true, false, true},
      {{"--undo", "-v"}, false, false, true, true},
  };
  for (const auto& c : cases) {
    const Options options = parse_options(c.arguments, false);
    // The message reads arguments[0], so a row here needs at least one argument; the empty command
    // line can't be added to this table.
    EXPECT_FALSE(options.history) << c.arguments[0];
    EXPECT_EQ(options.action, Action::run) << c.arguments[0];
    EXPECT_EQ(options.dry_run, c.dry_run) << c.arguments[0];
    EXPECT_EQ(options.auto_answers, c.auto_answers) << c.arguments[0];
    EXPECT_EQ(options.undo, c.undo) << c.arguments[0];
    EXPECT_EQ(options.verbose, c.verbose) << c.arguments[0];
  }
}

// Every option of the table is taken in each of its forms, and a value
// given to one is refused by its name.
TEST(Options, TakesEachOptionOfTheTableInEveryForm) {
  for (const OptionDescription& described : kOptionTable) {
    const std::string long_form = std::string("--") + described.name;
    std::vector<std::string> forms{long_form};
    // A short_name of 0 means that the option has only its long form.
    if (described.short_name != 0) forms.push_back(std::string("-") + described.short_name);
    for (const std::string& form : forms) {
      const Options options = parse_options({form}, false);
      EXPECT_EQ(options.action, described.action) << form;
      // The flag is a pointer to a member of Options, null for an entry that sets none; it must be
      // tested before it is followed.
      if (described.flag != nullptr) {
        EXPECT_TRUE(options.*(described.flag)) << form;
      }
    }
    // An entry that accepts a value would fail here, since "=1" must be refused for each one. The
    // complaint quotes the option without the value: "--dry-run=1" is reported as '--dry-run'.
    EXPECT_EQ(parse_options({long_form + "=1"}, false).complaint,
              "option '" + long_form + "' takes no value; try 'renumber --help'");
  }
}

// "--hi" is the shortest abbreviation that works, because "--h" fits --help as well and is refused
// as ambiguous.
TEST(Options, TakesHistoryAlone) {
  for (const std::vector<std::string_view>& arguments :
       {std::vector<std::string_view>{"--history"}, std::vector<std::string_view>{"--hi"}}) {
    const Options options = parse_options(arguments, false);
    // History has no action of its own: it comes back as run with the history flag set, so code
    // that looks at the action alone can't tell it from a renaming run.
    EXPECT_EQ(options.action, Action::run) << arguments[0];
    EXPECT_TRUE(options.history) << arguments[0];
    EXPECT_FALSE(options.undo || options.dry_run || options.auto_answers) << arguments[0];
  }
}

}  // namespace
