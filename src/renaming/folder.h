#ifndef RENUMBER_RENAMING_FOLDER_H_
#define RENUMBER_RENAMING_FOLDER_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// What tells a file apart from every other in its folder while it keeps it,
/// across renames (its inode number); 0 where the file system gives none
/// that lasts.
using FileId = std::uint64_t;

class FolderView;

/// Called once for each entry of a listing, with its file's id.
using EntryVisit = std::function<void(std::string_view name, FileId id)>;

/// The data folder (the current one) as the run's logic sees it: its
/// listings and look-ups, for the dialogue's counts, the record's taken
/// targets and the undo's plan; the repair of a rename split by a kill
/// (drop_second_link()); and its flush, before a record says its renames are
/// made or taken back. The renames themselves go through the runners. Real:
/// RealFolder; fake: tests/support/fake_folder.h; ListingCache serves one
/// listing to a whole run.
class Folder {
 public:
  virtual ~Folder() = default;

  /// Calls visit(name, id) once for each entry of the folder, in no set
  /// order. False, with the system's reason, when the folder cannot be read.
  virtual bool list(const EntryVisit& visit, std::string& reason) = 0;

  /// A listing of the folder as a view (folder_view.h): here one made anew
  /// in `room`; ListingCache serves the one it keeps to a whole run. Null,
  /// with the system's reason, where the folder cannot be read. Stands
  /// while `room` and this folder do, until the next call.
  virtual const FolderView* view(FolderView& room, std::string& reason);

  /// The run's renames of a pass are made: a listing kept stands for the
  /// folder as they left it for every name a later pass looks at, which
  /// they never touch.
  virtual void own_renames_made() {}

  /// Whether an entry bears `name`, a dangling link too.
  virtual bool has(const char* name) = 0;

  /// The id of the entry `name` now, as list() gives ids: 0 where the
  /// folder gives none, or holds no such entry.
  virtual FileId id_of(const char* name) = 0;

  /// Where `name` and `other` are the two names that a rename killed between
  /// its link and its removal leaves (see split_rename_repair.h), removes
  /// `name` (with `dry_run`, only tells) and returns true. Ask only of a
  /// rename of the run's plan whose target was not taken before its pass.
  virtual bool drop_second_link(const char* name, const char* other, bool dry_run) = 0;

  /// A value that changes whenever an entry is made, removed or renamed in
  /// the folder, as far as the file system's times tell; empty where
  /// unknown.
  virtual std::string stamp() { return {}; }

  /// Puts the folder's entries on disk: the renames made in it so far
  /// outlast a power cut. False, with the system's reason, when that failed.
  virtual bool sync(std::string& reason) = 0;
};

#endif  // RENUMBER_RENAMING_FOLDER_H_
