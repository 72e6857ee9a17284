#ifndef RENUMBER_DIALOGUE_WORKING_FOLDER_H_
#define RENUMBER_DIALOGUE_WORKING_FOLDER_H_

#include "dialogue/folder.h"

/// The current folder, looked at through the system.
class WorkingFolder : public Folder {
 public:
  bool has(const std::string& name) override;
  bool list(const std::function<void(std::string_view name)>& each, std::string& reason) override;
  bool case_blind() const override;
};

#endif  // RENUMBER_DIALOGUE_WORKING_FOLDER_H_
