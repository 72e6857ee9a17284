#ifndef RENUMBER_DIALOGUE_OPTIONS_H_
#define RENUMBER_DIALOGUE_OPTIONS_H_

#include <string>
#include <string_view>
#include <vector>

/// What the command line asks for.
struct Options {
  enum class Action { run, help, version, refuse };

  Action action = Action::run;
  bool dry_run = false;     // -n, --dry-run: plan the renames, make none
  std::string complaint;    // with refuse: the message, without the tool's name
};

/// Reads the arguments that follow the program's name, in order: the first
/// -h/--help or --version decides, and so does the first unknown option or
/// operand, which is refused. "--" ends the options. `slash_help` takes "/?" for --help, as the
/// tools of Windows do.
Options parse_options(const std::vector<std::string_view>& arguments, bool slash_help);

#endif  // RENUMBER_DIALOGUE_OPTIONS_H_
