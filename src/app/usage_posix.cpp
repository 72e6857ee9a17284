/*
 * Gives --help its POSIX wording; the strings fill the members of UsageSystemText by position, so
 * their order matters.
 */
#include "app/usage_system.h"

const UsageSystemText kUsageSystemText = {
    "The new names begin with a dot: 'ls -A' shows them.\n",
    "",
    "128+N ended by signal N.",
    "$XDG_STATE_HOME/renumber, else ~/.local/state/renumber.",
    "The manual page, 'man renumber', tells all of it, the exit statuses in full;\n"
    "so do README.md and doc/ of the source.\n",
};
