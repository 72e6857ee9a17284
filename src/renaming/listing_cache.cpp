#include "renaming/listing_cache.h"

bool ListingCache::list_and_keep(const std::function<void(std::string_view)>& each,
                                std::string& reason) {
  stamp_.clear();
  kept_.clear();
  const std::string before = folder_.stamp();
  const bool listed = folder_.list(
      [&](std::string_view name, FileId id) {
        kept_.add(name, id);
        each(name);
      },
      reason);
  kept_.finish();
  if (listed && !before.empty() && folder_.stamp() == before) {
    stamp_ = before;
  } else {
    kept_.clear();
  }
  return listed;
}

bool ListingCache::still_kept() {
  if (!stamp_.empty() && folder_.stamp() != stamp_) {
    stamp_.clear();
    kept_.clear();
  }
  return !stamp_.empty();
}

bool ListingCache::list(const EntryVisit& visit, std::string& reason) {
  if (!still_kept()) return folder_.list(visit, reason);
  kept_.each(visit);
  return true;
}

bool ListingCache::list_into(FolderView& view, std::string& reason) {
  if (!still_kept()) return folder_.list_into(view, reason);
  view = kept_;
  return true;
}
