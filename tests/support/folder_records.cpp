#include "support/folder_records.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "record/record_history.h"
#include "platform/current_folder_path.h"
#include "platform/state_folder.h"
#include "record/run_record.h"
#include "support/temp_folder.h"

std::vector<std::filesystem::path> records_of(const std::filesystem::path& folder) {
  std::string path;
  std::string reason;
  {
    const CurrentFolder in(folder);
    if (!current_folder_path(path, reason)) return {};
  }
  const std::string stem = record_stem(record_file_name(path));
  std::string state;
  if (!state_folder(false, state, reason)) return {};
  std::vector<std::pair<std::uint64_t, std::filesystem::path>> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(state, error))
    if (const auto number = record_number(stem, entry.path().filename().string()))
      found.emplace_back(*number, entry.path());
  std::sort(found.begin(), found.end());
  std::vector<std::filesystem::path> records;
  for (const auto& record : found) records.push_back(record.second);
  return records;
}
