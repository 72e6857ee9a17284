/*
 * Passes each question on to the platform function that answers it, and keeps nothing between
 * calls.
 */
#include "platform/current_folder_view.h"

#include "platform/entry_exists.h"
#include "platform/folder_listing.h"
#include "platform/folder_stamp.h"
#include "platform/second_link.h"

bool CurrentFolderView::list(const std::function<void(std::string_view)>& visit,
                             std::string& reason) {
  return list_folder(visit, reason);
}

bool CurrentFolderView::has(const char* name) { return entry_exists(name); }

bool CurrentFolderView::drop_second_link(const char* name, const char* other, bool dry_run) {
  // The leading :: picks the free function; without it the name would mean this method.
  return ::drop_second_link(name, other, dry_run);
}

std::string CurrentFolderView::stamp() { return current_folder_stamp(); }
