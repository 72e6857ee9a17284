#ifndef RENUMBER_APP_OPTIONS_H_
#define RENUMBER_APP_OPTIONS_H_

#include <string>
#include <string_view>
#include <vector>

#include "renaming/run_config.h"

/// What the command line asks for.
struct Options {
  enum class Action { run, help, version, refuse };

  Action action = Action::run;
  // What each option does is told in option_table.cpp.
  bool dry_run = false;       // plan the renames, make none
  bool auto_answers = false;  // the counts are found in the folder
  bool verbose = false;       // the flat set's renames are echoed too
  bool undo = false;          // take the folder's last run back
  bool history = false;       // show the folder's recorded runs
  std::string complaint;      // with refuse: the message, without the tool's name
};

/// Reads the arguments that follow the program's name, taking the options
/// of option_table.h, as GNU tools do:
/// options and operands in any order, bundled short options (-na),
/// unambiguous abbreviations of long ones (--dry), and "--" ending the
/// options. Options are taken in order: the first -h/--help or --version
/// decides, and so does the first unknown, ambiguous or misused option. Any
/// operand is refused unless help or version was asked for. `slash_help`
/// takes "/?" for --help, as the tools of Windows do, and then points the
/// complaint about an operand such as "/x" there instead of to --help.
Options parse_options(const std::vector<std::string_view>& arguments, bool slash_help);

/// The configuration of a run or undo that asks for `options`.
RunConfig run_config(const Options& options);

#endif  // RENUMBER_APP_OPTIONS_H_
