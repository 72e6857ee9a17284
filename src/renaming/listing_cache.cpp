#include "renaming/listing_cache.h"

#include <utility>

bool ListingCache::list_and_keep(const std::function<void(std::string_view)>& each,
                                std::string& reason) {
  stamp_.clear();
  const std::string before = folder_.stamp();
  // Listed apart: a view served before stays as it was where the folder
  // cannot be read now.
  FolderView listed;
  if (!listed.list(folder_, reason, each)) return false;
  kept_ = std::move(listed);
  if (!before.empty() && folder_.stamp() == before) stamp_ = before;
  return true;
}

bool ListingCache::still_kept() {
  if (!stamp_.empty() && folder_.stamp() != stamp_) stamp_.clear();
  return !stamp_.empty();
}

bool ListingCache::list(const EntryVisit& visit, std::string& reason) {
  if (!still_kept()) return folder_.list(visit, reason);
  kept_.each(visit);
  return true;
}

const FolderView* ListingCache::view(FolderView&, std::string& reason) {
  if (still_kept()) return &kept_;
  return list_and_keep(nullptr, reason) ? &kept_ : nullptr;
}

void ListingCache::own_renames_made() {
  // Those renames touch no name of a later pass: what the view holds of
  // those names is as it was.
  if (!stamp_.empty()) stamp_ = folder_.stamp();
}
