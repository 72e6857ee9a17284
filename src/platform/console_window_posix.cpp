#include "platform/console_window.h"

bool takes_slash_help() { return false; }

// A terminal outlives the programs run in it.
void wait_before_closing() {}
