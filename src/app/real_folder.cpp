/*
 * Hands the Folder calls to platform functions that work on the process's current folder.
 */
#include "app/real_folder.h"

#include "platform/entry_exists.h"
#include "platform/folder_flush.h"
#include "platform/folder_listing.h"
#include "platform/folder_stamp.h"
#include "platform/split_rename_repair.h"

bool RealFolder::list(const EntryVisit& visit, std::string& reason) {
  return list_folder(visit, reason);
}

bool RealFolder::has(const char* name) { return entry_exists(name); }

// Where ids do not last, the result is 0 for any name; a stored false also counts as asked.
FileId RealFolder::id_of(const char* name) {
  if (!ids_last_) ids_last_ = current_folder_ids_last();
  return *ids_last_ ? entry_id(name) : 0;
}

// Without the leading `::` this would call itself without end.
bool RealFolder::drop_second_link(const char* name, const char* other, bool dry_run) {
  return ::drop_second_link(name, other, dry_run);
}

std::string RealFolder::stamp() { return current_folder_stamp(); }

bool RealFolder::sync(std::string& reason) { return flush_current_folder(reason); }
