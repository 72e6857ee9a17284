/*
 * Does nothing on Windows: returns false whatever it is given.
 */
#include "platform/split_rename_repair.h"

bool drop_second_link(const char*, const char*, bool) { return false; }
