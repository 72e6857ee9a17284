/*
 * Finds the record files of one folder by learning the folder's path and identity from inside it,
 * then scanning the state folder for names with the matching stem. Records named by identity win,
 * and the name made from the path is tried only when there are none. Failing to learn the path or
 * the state folder gives an empty result.
 */
#include "support/folder_records.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "record/record_names.h"
#include "platform/current_folder_path.h"
#include "platform/folder_identity.h"
#include "platform/state_folder.h"
#include "record/run_record.h"
#include "support/temp_folder.h"

namespace {

std::vector<std::filesystem::path> records_named(const std::string& state,
                                                 const std::string& file_name) {
  const std::string stem = record_stem(file_name);
  // Numbers are sorted as integers, so record 10 comes after record 9, where sorting by name would
  // put it first.
  std::vector<std::pair<std::uint64_t, std::filesystem::path>> found;
  // With `error` passed, a state folder that cannot be opened is an empty range and not an
  // exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(state, error))
    if (const auto number = record_number(stem, entry.path().filename().string()))
      found.emplace_back(*number, entry.path());
  std::sort(found.begin(), found.end());
  std::vector<std::filesystem::path> records;
  for (const auto& record : found) records.push_back(record.second);
  return records;
}

}  // namespace

std::vector<std::filesystem::path> records_of(const std::filesystem::path& folder) {
  std::string path;
  std::string identity;
  std::string reason;
  {
    // Both lookups take no folder and ask about the current one, so they must run while `in` is
    // alive.
    const CurrentFolder in(folder);
    if (!current_folder_path(path, reason)) return {};
    identity = current_folder_identity(reason);
  }
  std::string state;
  if (!state_folder(false, state, reason)) return {};
  if (!identity.empty()) {
    const auto records = records_named(state, identity_record_file_name(identity));
    if (!records.empty()) return records;
  }
  return records_named(state, record_file_name(path));
}

std::filesystem::path as_named_by_path(const std::filesystem::path& record,
                                       const std::filesystem::path& folder) {
  std::string path;
  std::string reason;
  {
    const CurrentFolder in(folder);
    if (!current_folder_path(path, reason)) return {};
  }
  // A stem is hexadecimal digits: its number and suffix begin at the first dot.
  const std::string entry = record.filename().string();
  // An entry "ab.7.x" keeps ".7.x" behind the new stem. The name must hold a dot, since substr
  // throws when find returns npos.
  return record.parent_path() / (record_stem(record_file_name(path)) + entry.substr(entry.find('.')));
}
