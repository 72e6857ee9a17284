#ifndef RENUMBER_DIALOGUE_WORKING_FOLDER_H_
#define RENUMBER_DIALOGUE_WORKING_FOLDER_H_

#include "dialogue/folder.h"
#include "renaming/kept_listing.h"

/// The current folder, looked at through the system. Its listing goes
/// through `listing`, which keeps what the run's record needs of it.
class WorkingFolder : public Folder {
 public:
  explicit WorkingFolder(KeptListing& listing) : listing_(listing) {}

  bool has(const std::string& name) override;
  bool list(const std::function<void(std::string_view name)>& each, std::string& reason) override;

 private:
  KeptListing& listing_;
};

#endif  // RENUMBER_DIALOGUE_WORKING_FOLDER_H_
