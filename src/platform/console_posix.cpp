/*
 * Refuses "/?" as help, since on POSIX it reads as a path.
 */
#include "platform/console.h"

bool takes_slash_help() { return false; }
