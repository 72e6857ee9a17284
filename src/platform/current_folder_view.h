/*
 * Puts the real current folder behind the FolderView interface; the class adds no data of its own,
 * so its answers follow the process's current folder.
 */
#ifndef RENUMBER_PLATFORM_CURRENT_FOLDER_VIEW_H_
#define RENUMBER_PLATFORM_CURRENT_FOLDER_VIEW_H_

#include "renaming/folder_view.h"

/// The current folder, as the system shows it.
class CurrentFolderView : public FolderView {
 public:
  // On false, `visit` may already have seen some names.
  bool list(const std::function<void(std::string_view)>& visit, std::string& reason) override;
  bool has(const char* name) override;
  bool drop_second_link(const char* name, const char* other, bool dry_run) override;
  std::string stamp() override;
};

#endif  // RENUMBER_PLATFORM_CURRENT_FOLDER_VIEW_H_
