#ifndef RENUMBER_APP_REAL_FOLDER_H_
#define RENUMBER_APP_REAL_FOLDER_H_

#include <optional>

#include "renaming/folder.h"

/// The current folder, each call asking the system afresh, but for whether
/// its file system gives ids that last: asked once, as the process stays in
/// the one folder.
class RealFolder : public Folder {
 public:
  bool list(const EntryVisit& visit, std::string& reason) override;
  bool has(const char* name) override;
  FileId id_of(const char* name) override;
  bool drop_second_link(const char* name, const char* other, bool dry_run) override;
  std::string stamp() override;
  bool sync(std::string& reason) override;

 private:
  std::optional<bool> ids_last_;  // none until id_of() first asks
};

#endif  // RENUMBER_APP_REAL_FOLDER_H_
