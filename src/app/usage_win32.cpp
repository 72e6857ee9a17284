/*
 * Gives --help its Windows wording, filling UsageSystemText by position.
 */
#include "app/usage_system.h"

const UsageSystemText kUsageSystemText = {
    "",
    "; /? too",
    "0xC000013A ended by Ctrl-C.",
    "%LOCALAPPDATA%\\renumber.",
    "README.md, beside renumber.exe, tells all of it, the exit statuses in full.\n",
};
