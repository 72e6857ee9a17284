#include "platform/record_file.h"

#include "platform/state_folder.h"
#include "record/record_history.h"

RecordFile::RecordFile(std::string file_name, std::string older_file_name)
    : stem_(record_stem(file_name)),
      older_stem_(older_file_name.empty() ? "" : record_stem(older_file_name)) {
  if (stem_.empty())
    folder_problem_ = "the folder has no name to keep its records by";
  else
    state_folder(false, folder_, folder_problem_);
}

RecordFile::~RecordFile() { close_file(); }

std::string RecordFile::name() const {
  if (folder_.empty()) return "";
  if (!tried_.empty()) return folder_ + tried_;
  if (!in_hand_.empty()) return folder_ + in_hand_;
  return folder_ + latest_listed().value_or(record_entry(stem_, 1));
}
