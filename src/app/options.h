#ifndef RENUMBER_APP_OPTIONS_H_
#define RENUMBER_APP_OPTIONS_H_

#include <string>
#include <string_view>
#include <vector>

/// What the command line asks for.
struct Options {
  enum class Action { run, help, version, refuse };

  Action action = Action::run;
  bool dry_run = false;       // -n, --dry-run: plan the renames, make none
  bool auto_answers = false;  // -a, --auto: the counts are found in the folder
  bool undo = false;          // --undo: take the folder's last run back
  bool history = false;       // --history: show the folder's recorded runs
  std::string complaint;      // with refuse: the message, without the tool's name
};

/// Reads the arguments that follow the program's name as GNU tools do:
/// options and operands in any order, bundled short options (-na),
/// unambiguous abbreviations of long ones (--dry), and "--" ending the
/// options. Options are taken in order: the first -h/--help or --version
/// decides, and so does the first unknown, ambiguous or misused option. Any
/// operand is refused unless help or version was asked for. `slash_help`
/// takes "/?" for --help, as the tools of Windows do.
Options parse_options(const std::vector<std::string_view>& arguments, bool slash_help);

#endif  // RENUMBER_APP_OPTIONS_H_
