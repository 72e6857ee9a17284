/*
 * Gives fixed answers for POSIX: no console window, so no waiting.
 */
#include "platform/console_window.h"

bool takes_slash_help() { return false; }

unsigned console_processes() { return 0; }

bool input_is_console() { return false; }

void wait_for_enter() {}
