#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Action = Options::Action;

TEST(Options, ReadsTheArgumentsAsGnuToolsDo) {
  const struct {
    std::vector<std::string_view> arguments;
    bool slash_help;
    Action action;
    bool dry_run;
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
      {{"--", "/?"}, true, Action::refuse, false, "unexpected argument '/?'; try 'renumber --help'"},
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
      // --history only reads: nothing goes with it.
      {{"--history", "--undo"}, false, Action::refuse, false,
       "--history and --undo cannot go together; try 'renumber --help'"},
      {{"-a", "--hist"}, false, Action::refuse, false,
       "--history and --auto cannot go together; try 'renumber --help'"},
      {{"--history", "-n"}, false, Action::refuse, false,
       "--history and --dry-run cannot go together; try 'renumber --help'"},
      {{"--h"}, false, Action::refuse, false,
       "ambiguous option '--h'; it could be '--help' or '--history'; try 'renumber --help'"},
      {{"--history", "--help"}, false, Action::help, false, ""},
  };
  for (const auto& c : cases) {
    const Options options = parse_options(c.arguments, c.slash_help);
    std::string shown;
    for (const std::string_view argument : c.arguments) shown += std::string(argument) + " ";
    EXPECT_EQ(options.action, c.action) << shown;
    EXPECT_EQ(options.dry_run, c.dry_run) << shown;
    EXPECT_EQ(options.complaint, c.complaint) << shown;
  }
}

TEST(Options, TakesAutoAndUndoAloneOrWithTheDryRun) {
  const struct {
    std::vector<std::string_view> arguments;
    bool dry_run, auto_answers, undo;
  } cases[] = {
      {{"-a"}, false, true, false},   {{"--auto"}, false, true, false},
      {{"-na"}, true, true, false},   {{"--au", "-n"}, true, true, false},
      {{"--undo"}, false, false, true}, {{"--un", "--dry-run"}, true, false, true},
  };
  for (const auto& c : cases) {
    const Options options = parse_options(c.arguments, false);
    EXPECT_FALSE(options.history) << c.arguments[0];
    EXPECT_EQ(options.action, Action::run) << c.arguments[0];
    EXPECT_EQ(options.dry_run, c.dry_run) << c.arguments[0];
    EXPECT_EQ(options.auto_answers, c.auto_answers) << c.arguments[0];
    EXPECT_EQ(options.undo, c.undo) << c.arguments[0];
  }
}

TEST(Options, TakesHistoryAlone) {
  for (const std::vector<std::string_view>& arguments :
       {std::vector<std::string_view>{"--history"}, std::vector<std::string_view>{"--hi"}}) {
    const Options options = parse_options(arguments, false);
    EXPECT_EQ(options.action, Action::run) << arguments[0];
    EXPECT_TRUE(options.history) << arguments[0];
    EXPECT_FALSE(options.undo || options.dry_run || options.auto_answers) << arguments[0];
  }
}

}  // namespace
