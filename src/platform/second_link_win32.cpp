/*
 * Always answers false and touches nothing, whatever the names.
 */
#include "platform/second_link.h"

bool drop_second_link(const char*, const char*, bool) { return false; }
