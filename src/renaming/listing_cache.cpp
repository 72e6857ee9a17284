#include "renaming/listing_cache.h"

#include "renaming/names.h"

bool ListingCache::list_and_keep(const std::function<void(std::string_view)>& each,
                                std::string& reason) {
  stamp_.clear();
  kept_.clear();
  const std::string before = folder_.stamp();
  const bool listed = folder_.list(
      [&](std::string_view name, FileId id) {
        if (may_be_target(name)) {
          kept_.emplace_back(name, id);
        } else if (const auto place = parse_data_name(name, false)) {
          if (place->own_width) kept_.emplace_back(name, id);
        }
        each(name);
      },
      reason);
  if (listed && !before.empty() && folder_.stamp() == before) {
    stamp_ = before;
  } else {
    kept_.clear();
  }
  return listed;
}

bool ListingCache::list(const EntryVisit& visit, std::string& reason) {
  if (!stamp_.empty() && folder_.stamp() != stamp_) {
    stamp_.clear();
    kept_.clear();
  }
  if (stamp_.empty()) return folder_.list(visit, reason);
  for (const auto& [name, id] : kept_) visit(name, id);
  return true;
}
