#ifndef RENUMBER_RENAMING_LISTING_CACHE_H_
#define RENUMBER_RENAMING_LISTING_CACHE_H_

#include <string>

#include "renaming/folder.h"
#include "renaming/folder_view.h"

/// One pass over the folder where two would read it: --auto's listing keeps
/// the targets and the data files as the tool writes them, with their ids,
/// as runs (folder_view.h), and list() and list_into() serve them to the
/// record while the folder's stamp is unchanged. A change that the stamp
/// misses errs on the safe side (the record keeps a target made since as
/// taken or failed, a source gone since as there). A spelling in another
/// case is never kept, which is safe as --auto refuses such names.
class ListingCache : public Folder {
 public:
  explicit ListingCache(Folder& folder) : folder_(folder) {}

  /// Lists the folder, calling `each` for every entry, and keeps the names
  /// that may be targets or data files, unless the folder changed while it
  /// was read.
  bool list_and_keep(const std::function<void(std::string_view)>& each, std::string& reason);

  /// Calls `visit` for each name kept, with its id, while the stamp is
  /// unchanged; otherwise lists the folder anew, giving every name.
  bool list(const EntryVisit& visit, std::string& reason) override;
  /// The view kept, while the stamp is unchanged; else a listing anew.
  bool list_into(FolderView& view, std::string& reason) override;

  bool has(const char* name) override { return folder_.has(name); }
  FileId id_of(const char* name) override { return folder_.id_of(name); }
  bool drop_second_link(const char* name, const char* other, bool dry_run) override {
    return folder_.drop_second_link(name, other, dry_run);
  }
  std::string stamp() override { return folder_.stamp(); }
  bool sync(std::string& reason) override { return folder_.sync(reason); }

 private:
  Folder& folder_;
  // Whether the view kept still stands for the folder.
  bool still_kept();

  std::string stamp_;              // empty: nothing kept
  FolderView kept_{false};
};

#endif  // RENUMBER_RENAMING_LISTING_CACHE_H_
