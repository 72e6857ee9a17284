/*
 * Turns the arguments after the program's name into one Options value in a single pass from left
 * to right. An argument that settles the action returns at once, so those after it are never
 * looked at: "--version -x" shows the version.
 */
#include "dialogue/options.h"

#include "dialogue/shown_text.h"

namespace {

Options refuse(std::string complaint) {
  Options options;
  options.action = Options::Action::refuse;
  options.complaint = std::move(complaint) + "; try 'renumber --help'";
  return options;
}

}  // namespace

Options parse_options(const std::vector<std::string_view>& arguments, bool slash_help) {
  Options options;
  bool options_ended = false;
  for (const std::string_view argument : arguments) {
    // No operand is ever taken, so after "--" even "-n" or a second "--" is refused.
    if (options_ended) return refuse("unexpected argument '" + shown_text(argument) + "'");
    if (argument == "--") {
      options_ended = true;
    } else if (argument == "-h" || argument == "--help" || (slash_help && argument == "/?")) {
      options.action = Options::Action::help;
      return options;
    } else if (argument == "--version") {
      options.action = Options::Action::version;
      return options;
    } else if (argument == "-n" || argument == "--dry-run") {
      // Does not return: a later argument can still change the action.
      options.dry_run = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      return refuse("unknown option '" + shown_text(argument) + "'");
    } else {
      // A lone "-" and an empty argument end up here too.
      return refuse("unexpected argument '" + shown_text(argument) + "'");
    }
  }
  return options;
}
