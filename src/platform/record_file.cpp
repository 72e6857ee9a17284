/*
 * Works out once, at construction, where the records lie, then tells from fresh listings whether
 * there may be any and which path stands for the current one.
 */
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

bool RecordFile::may_hold_records() const {
  std::vector<std::uint64_t> numbers;
  std::string stem;
  // A failed listing counts as a yes: false means the folder was listed and held none.
  return !listed(numbers, stem) || !numbers.empty();
}

std::string RecordFile::name() const {
  if (folder_.empty()) return "";
  if (!tried_.empty()) return folder_ + tried_;
  if (!in_hand_.empty()) return folder_ + in_hand_;
  // A state folder that cannot be listed holds no record that can be named.
  std::vector<std::uint64_t> numbers;
  std::string stem;
  if (!listed(numbers, stem)) return folder_.substr(0, folder_.size() - 1);
  // With 3 and 7 listed this names 7; with none, number 1, which begin() tries first.
  return folder_ + (numbers.empty() ? record_entry(stem_, 1) : record_entry(stem, numbers.back()));
}
