#include "platform/entry_exists.h"

#include <windows.h>

#include "platform/system_reason_win32.h"

// As MoveFileExW looks names up: case-blind, and a link counts as itself.
bool entry_exists(const char* name) {
  return GetFileAttributesW(widen(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}
