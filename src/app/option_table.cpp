/*
 * Holds the options as constant data: help and version carry an action that decides at once and no
 * flag, the others the run action and the Options member to set.
 */
#include "app/option_table.h"

#include <iterator>

namespace {

using Action = Options::Action;

// An entry with the run action must have a flag, since the parser writes through it without a null
// check.
const OptionDescription kOptions[] = {
    {"dry-run", 'n',
     "ask the same questions and show every planned rename, with\n"
     "the ones that would fail; rename nothing",
     Action::run, &Options::dry_run},
    {"auto", 'a',
     "find MODE1 and every count in the folder; only the in/out\n"
     "mode questions are asked",
     Action::run, &Options::auto_answers},
    {"verbose", 'v', "show the flat set's renames too, as 'ren SOURCE TARGET'",
     Action::run, &Options::verbose},
    {"undo", 0,
     "take back the latest run here, shown as 'ren NEW OLD'; each\n"
     "--undo goes one run further back; with -n, rename nothing",
     Action::run, &Options::undo},
    {"history", 0, "show this folder's recorded runs, newest first", Action::run,
     &Options::history},
    {"help", 'h', "show this help and exit", Action::help, nullptr},
    {"version", 0, "show the version and exit", Action::version, nullptr},
};

}  // namespace

// Both ends come from the array itself, so a new entry needs no count changed.
const OptionTable kOptionTable = {std::begin(kOptions), std::end(kOptions)};
