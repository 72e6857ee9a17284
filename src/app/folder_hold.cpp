/*
 * Boils the four outcomes of the folder lock down to one yes or no: only a busy folder stops the
 * run, and the others let it go on, with a warning unless the hold is full.
 */
#include "app/folder_hold.h"

#include <string>

#include "platform/folder_lock.h"

bool hold_folder_for_run(std::ostream& err) {
  std::string reason;
  switch (hold_current_folder(reason)) {
    case FolderHold::held:
      return true;
    case FolderHold::held_in_part:
      err << "renumber: warning: cannot keep other users' runs out of this folder: " << reason
          << std::endl;
      return true;
    case FolderHold::busy:
      err << "renumber: another run of renumber is working in this folder; nothing was renamed"
          << std::endl;
      return false;
    case FolderHold::unavailable:
      break;
  }
  err << "renumber: warning: cannot keep other runs out of this folder: " << reason << std::endl;
  return true;
}
