#ifndef RENUMBER_APP_OPTION_TABLE_H_
#define RENUMBER_APP_OPTION_TABLE_H_

#include "app/options.h"

/// One option of the command line, described once: the parser and --help
/// read it, and the tests hold the manual page, README and the completion
/// scripts to it. None takes an argument.
struct OptionDescription {
  const char* name;      // the long form, without "--"
  char short_name;       // the short form's letter, or 0 where it has none
  const char* help;      // its lines in --help, parted by '\n'
  /// Help and version decide at once; an option of a run sets `flag`.
  Options::Action action;
  bool Options::*flag;
};

/// The options, in the order --help shows them.
struct OptionTable {
  const OptionDescription* first;
  const OptionDescription* last;  // one past the last
  const OptionDescription* begin() const { return first; }
  const OptionDescription* end() const { return last; }
};

extern const OptionTable kOptionTable;

#endif  // RENUMBER_APP_OPTION_TABLE_H_
