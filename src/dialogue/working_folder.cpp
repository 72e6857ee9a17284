/*
 * Asks the system anew for each has(), while list() goes through the caller's KeptListing.
 */
#include "dialogue/working_folder.h"

#include "platform/entry_exists.h"

bool WorkingFolder::has(const std::string& name) { return entry_exists(name.c_str()); }

bool WorkingFolder::list(const std::function<void(std::string_view name)>& each,
                         std::string& reason) {
  return listing_.list_and_keep(each, reason);
}
