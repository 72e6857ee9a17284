#include "app/usage_system.h"

const UsageSystemText kUsageSystemText = {
    "The new names begin with a dot: 'ls -A' shows them.\n",
    "  -h, --help     show this help and exit\n",
    "  128+N  ended by signal N (130 after Ctrl-C): interrupted while renaming, it\n"
    "      finishes the rename in hand, says how far it got, and ends by the same\n"
    "      signal; at a prompt it ends at once, saying what it renamed, if anything\n",
    "The state folder is $XDG_STATE_HOME/renumber, else ~/.local/state/renumber.\n",
};
