#ifndef RENUMBER_RENAMING_LISTING_CACHE_H_
#define RENUMBER_RENAMING_LISTING_CACHE_H_

#include <string>

#include "renaming/folder.h"
#include "renaming/folder_view.h"

/// One listing of the folder for a whole run: --auto's count, each pass's
/// walk and count check, and the record are served the view it keeps
/// (folder_view.h) while the folder's stamp is unchanged, or changed only
/// by the run's own renames of a pass before (own_renames_made()); it lists
/// anew where the stamp changed otherwise, and each time where the folder
/// gives none. A change that the stamp misses errs on the safe side (the
/// record keeps a target made since as taken or failed, a source gone since
/// as there).
class ListingCache : public Folder {
 public:
  explicit ListingCache(Folder& folder) : folder_(folder) {}

  /// Lists the folder, calling `each` for every entry, and keeps the view,
  /// unless the folder changed while it was read.
  bool list_and_keep(const std::function<void(std::string_view)>& each, std::string& reason);

  /// Calls `visit` for each target and data file's own name kept, with its
  /// id, while the view stands; otherwise lists the folder anew, giving
  /// every name.
  bool list(const EntryVisit& visit, std::string& reason) override;
  /// The view kept while it stands; else one listed anew, and kept. Where
  /// the folder cannot be read, a view served before stays as it was.
  const FolderView* view(FolderView& room, std::string& reason) override;
  void own_renames_made() override;

  bool has(const char* name) override { return folder_.has(name); }
  FileId id_of(const char* name) override { return folder_.id_of(name); }
  bool drop_second_link(const char* name, const char* other, bool dry_run) override {
    return folder_.drop_second_link(name, other, dry_run);
  }
  std::string stamp() override { return folder_.stamp(); }
  bool sync(std::string& reason) override { return folder_.sync(reason); }

 private:
  // Whether the view kept still stands for the folder.
  bool still_kept();

  Folder& folder_;
  std::string stamp_;  // what the view stands for; empty: nothing kept
  FolderView kept_;
};

#endif  // RENUMBER_RENAMING_LISTING_CACHE_H_
