/*
 * Sorts one folder listing into the files present, set by set, and the names that only resemble
 * them, then answers queries from that. list() has to run first and replaces what an earlier call
 * found; the queries never touch the folder. Names in another case wait in a list of their own
 * until the rest is in, as their fate depends on which own names were seen.
 */
#include "renaming/data_files.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "renaming/names.h"

namespace {

bool by_place(const Misfit& a, const Misfit& b) {
  return std::tie(a.place.subtask_no, a.place.file_no, a.name) <
         std::tie(b.place.subtask_no, b.place.file_no, b.name);
}

}  // namespace

bool DataFiles::list(Folder& folder, std::string& reason) {
  files_.clear();
  others_.clear();
  std::map<std::int64_t, std::vector<std::int64_t>> own;  // by set, in the listing's order
  std::vector<Misfit> other_case;
  const bool listed = folder.list(
      [&](std::string_view name, FileId) {
        const auto place = parse_data_name(name, true);
        // Numbers start at 1, which leaves set 0 free for the flat names; numbers too large all
        // parse to kPastRange and could not be told apart.
        if (!place || place->file_no == 0 || (!place->flat && place->subtask_no == 0) ||
            place->file_no >= DataName::kPastRange || place->subtask_no >= DataName::kPastRange)
          return;
        const std::int64_t set = place->flat ? 0 : place->subtask_no;
        std::string own_spelling = own_name(*place);
        if (name == own_spelling) {
          own[set].push_back(place->file_no);
        } else if (!place->own_width) {
          // "1.txt" lands here, its own name being "01.txt"; so does "1.TXT", since a look-up that
          // ignores case would still not add the zero.
          others_.push_back(
              Misfit{std::string(name), Misfit::Why::width, std::move(own_spelling), *place});
        } else {
          other_case.push_back(Misfit{std::string(name), Misfit::Why::letter_case,
                                      std::move(own_spelling), *place});
        }
      },
      reason);
  if (!listed) return false;
  // Sorted first: numbers added in order join their runs at the end.
  for (auto& [set, numbers] : own) {
    std::sort(numbers.begin(), numbers.end());
    NumberSet& files = files_[set];
    for (const std::int64_t file_no : numbers) files.add(file_no);
  }
  // A name in another case whose own is not listed: where a look-up of its
  // own name finds it, the system finds names whatever their case.
  const auto unlisted = [this](const Misfit& name) {
    return !has(name.place.flat ? 0 : name.place.subtask_no, name.place.file_no);
  };
  other_case.erase(std::remove_if(other_case.begin(), other_case.end(),
                                  [&](const Misfit& name) { return !unlisted(name); }),
                   other_case.end());
  // No own name left here was listed, so a hit on the first shows that case is ignored and settles
  // it for all: "01.TXT" then counts as file 1 instead of a look-alike.
  if (!other_case.empty() && folder.has(other_case.front().other.c_str())) {
    for (const Misfit& name : other_case)
      files_[name.place.flat ? 0 : name.place.subtask_no].add(name.place.file_no);
  } else {
    others_.insert(others_.end(), other_case.begin(), other_case.end());
  }
  std::sort(others_.begin(), others_.end(), by_place);
  return true;
}

bool DataFiles::has(std::int64_t set, std::int64_t file_no) const {
  const auto files = files_.find(set);
  return files != files_.end() && files->second.contains(file_no);
}

std::optional<std::int64_t> DataFiles::next_there(std::int64_t set, std::int64_t file_no) const {
  const auto files = files_.find(set);
  if (files == files_.end()) return std::nullopt;
  return files->second.next_from(file_no);
}

std::int64_t DataFiles::count_to(std::int64_t set, std::int64_t last) const {
  const auto files = files_.find(set);
  return files == files_.end() ? 0 : files->second.count_in(1, last);
}

std::vector<Misfit> DataFiles::look_alikes(std::int64_t set, std::int64_t last) const {
  std::vector<Misfit> found;
  for (const Misfit& name : others_) {
    const std::int64_t name_set = name.place.flat ? 0 : name.place.subtask_no;
    // "1.txt" is passed over while "01.txt" is there.
    if (name_set == set && name.place.file_no <= last && !has(set, name.place.file_no))
      found.push_back(name);
  }
  return found;
}
