#include "app/usage_system.h"

const UsageSystemText kUsageSystemText = {
    "",
    "  -h, --help     show this help and exit; /? too\n",
    "  0xC000013A  ended by Ctrl-C or Ctrl-Break (%ERRORLEVEL% -1073741510), as any\n"
    "      console program is: interrupted while renaming, it finishes the rename\n"
    "      in hand and says how far it got; at a prompt it ends at once, saying\n"
    "      what it renamed, if anything\n",
    "The state folder is %LOCALAPPDATA%\\renumber.\n",
};
