#include "dialogue/options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Action = Options::Action;

TEST(Options, ReadsTheArgumentsInOrder) {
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
      {{"-n", "--help", "-x"}, false, Action::help, true, ""},
      {{"--version", "--help"}, false, Action::version, false, ""},
      {{"/?"}, true, Action::help, false, ""},
      {{"/?"}, false, Action::refuse, false, "unexpected argument '/?'; try 'renumber --help'"},
      {{"-x", "--help"}, false, Action::refuse, false, "unknown option '-x'; try 'renumber --help'"},
      {{"-nh"}, false, Action::refuse, false, "unknown option '-nh'; try 'renumber --help'"},
      {{"--dry"}, false, Action::refuse, false, "unknown option '--dry'; try 'renumber --help'"},
      {{"-"}, false, Action::refuse, false, "unexpected argument '-'; try 'renumber --help'"},
      {{"--", "-n"}, false, Action::refuse, false, "unexpected argument '-n'; try 'renumber --help'"},
      {{"-n", "data\x1b[2J"}, false, Action::refuse, false,
       "unexpected argument 'data\\x1b[2J'; try 'renumber --help'"},
  };
  for (const auto& c : cases) {
    const Options options = parse_options(c.arguments, c.slash_help);
    const std::string shown = c.arguments.empty() ? "(none)" : std::string(c.arguments[0]);
    EXPECT_EQ(options.action, c.action) << shown;
    EXPECT_EQ(options.dry_run, c.dry_run) << shown;
    EXPECT_EQ(options.complaint, c.complaint) << shown;
  }
}

}  // namespace
