#ifndef RENUMBER_APP_WORKING_FOLDER_H_
#define RENUMBER_APP_WORKING_FOLDER_H_

#include "renaming/listing_cache.h"

/// The current folder as the dialogue looks at it: its listing goes
/// through `listing`, which keeps what the run's record needs of it.
class WorkingFolder : public Folder {
 public:
  explicit WorkingFolder(ListingCache& listing) : listing_(listing) {}

  bool list(const std::function<void(std::string_view)>& each, std::string& reason) override {
    return listing_.list_and_keep(each, reason);
  }
  bool has(const char* name) override { return listing_.has(name); }
  bool drop_second_link(const char* name, const char* other, bool dry_run) override {
    return listing_.drop_second_link(name, other, dry_run);
  }
  std::string stamp() override { return listing_.stamp(); }

 private:
  ListingCache& listing_;
};

#endif  // RENUMBER_APP_WORKING_FOLDER_H_
