/*
 * Keeps a folder's records as numbered files in the user's state folder, the highest number being
 * the latest. Numbers are listed afresh when needed, not remembered, since other runs may add or
 * remove records meanwhile. Two remembered names link the calls: in_hand_, the entry read or
 * begun, which add_to_latest() writes to and drop() removes, and tried_, the one that begin()
 * could not make, which name() puts first. append() needs a successful begin() before it, as it
 * writes to the file left open there.
 */
#include "record/record_file.h"

#include <algorithm>

#include "record/record_names.h"

RecordFile::RecordFile(std::string file_name, std::string older_file_name)
    : stem_(record_stem(file_name)),
      older_stem_(older_file_name.empty() ? "" : record_stem(older_file_name)) {
  // Without a stem no entry can be named, whatever the state folder's condition, so this reason
  // comes first; begin() hands it back.
  if (stem_.empty())
    folder_problem_ = "the folder has no name to keep its records by";
  else
    folder_problem_ = files_.problem();
}

std::string RecordFile::name() const {
  const std::string& folder = files_.folder();
  if (folder.empty() || stem_.empty()) return "";
  if (!tried_.empty()) return folder + tried_;
  if (!in_hand_.empty()) return folder + in_hand_;
  // A state folder that cannot be listed holds no record that can be named.
  std::vector<std::uint64_t> numbers;
  std::string stem;
  if (!listed(numbers, stem)) return folder.substr(0, folder.size() - 1);
  // With no history yet, this names the record that would be the first, number 1 under the
  // folder's own stem.
  return folder + (numbers.empty() ? record_entry(stem_, 1) : record_entry(stem, numbers.back()));
}

bool RecordFile::may_hold_records() const {
  std::vector<std::uint64_t> numbers;
  std::string stem;
  // A listing that fails counts as a possible record, so that false means none was found.
  return !listed(numbers, stem) || !numbers.empty();
}

bool RecordFile::list_history(std::vector<std::uint64_t>& numbers, std::string& listed,
                              std::string& reason) const {
  std::vector<std::string> names;
  if (!files_.list(names, reason)) return false;
  listed = stem_;
  numbers = record_numbers(stem_, names);
  if (!numbers.empty() || older_stem_.empty()) return true;
  // The two histories are never mixed: one record under the newer stem hides the older ones. When
  // neither has any, `listed` still ends as the older stem, so callers must not name a new record
  // by it.
  listed = older_stem_;
  numbers = record_numbers(older_stem_, names);
  return true;
}

bool RecordFile::listed(std::vector<std::uint64_t>& numbers, std::string& stem) const {
  numbers.clear();
  std::string reason;
  // A failed open() with an empty reason means that the state folder is missing, which is an empty
  // history and not an error; the other methods test for it the same way.
  if (!files_.open(StateFiles::Use::look, reason)) return reason.empty();
  return list_history(numbers, stem, reason);
}

bool RecordFile::entries(Scope scope, std::vector<Entry>& found, std::string& reason) {
  found.clear();
  if (stem_.empty() || files_.folder().empty()) return true;
  if (!files_.open(StateFiles::Use::read, reason)) return reason.empty();
  const auto add = [&](const std::string& entry) {
    found.push_back(Entry{files_.folder() + entry, entry});
  };
  // This scope takes in the records of other folders too, so it goes by the form of the name and
  // not by a stem.
  if (scope == Scope::every) {
    std::vector<std::string> names;
    if (!files_.list(names, reason)) return false;
    for (const std::string& entry : names)
      if (names_a_record(entry)) add(entry);
    return true;
  }
  std::vector<std::uint64_t> numbers;
  std::string stem;
  if (!list_history(numbers, stem, reason)) return false;
  for (const std::uint64_t number : numbers) add(record_entry(stem, number));
  return true;
}

RecordStore::Found RecordFile::read_entry(const Entry& entry, const Pieces& pieces,
                                          std::int64_t& modified, std::string& reason) {
  if (stem_.empty() || files_.folder().empty()) return Found::none;
  if (!files_.open(StateFiles::Use::read, reason))
    return reason.empty() ? Found::none : Found::unreadable;
  // A file gone since it was listed is no record, not a failure; a refused one is there but must
  // not be used, and `reason` tells why.
  switch (files_.read(entry.handle, pieces, modified, reason)) {
    case StateFiles::Got::file:
      return Found::record;
    case StateFiles::Got::gone:
      return Found::none;
    case StateFiles::Got::refused:
      break;
  }
  return Found::unusable;
}

RecordStore::Found RecordFile::read(const Pieces& pieces, std::string& reason) {
  if (stem_.empty() || files_.folder().empty()) return Found::none;
  if (!files_.open(StateFiles::Use::read, reason))
    return reason.empty() ? Found::none : Found::unreadable;
  std::vector<std::uint64_t> numbers;
  std::string stem;
  if (!list_history(numbers, stem, reason)) {
    const std::string& folder = files_.folder();
    reason = "cannot list '" + folder.substr(0, folder.size() - 1) + "': " + reason;
    return Found::unreadable;
  }
  if (numbers.empty()) return Found::none;
  const std::string entry = record_entry(stem, numbers.back());
  // Set before the file is read, so that a record that proves unusable can still be named and
  // dropped. While a record of this run's is open, that one stays in hand, or drop() would remove
  // the wrong file.
  if (!begun_) in_hand_ = entry;
  tried_.clear();
  std::int64_t modified = 0;
  return read_entry(Entry{files_.folder() + entry, entry}, pieces, modified, reason);
}

bool RecordFile::begin(std::string_view text, std::string& reason) {
  // What an earlier call left is cleared first, so that after a failure add_to_latest() has no
  // entry to write to.
  files_.close_made();
  begun_ = false;
  in_hand_.clear();
  tried_.clear();
  if (stem_.empty() || files_.folder().empty()) {
    reason = folder_problem_;
    return false;
  }
  if (!files_.open(StateFiles::Use::write, reason)) return false;
  std::vector<std::uint64_t> numbers;
  std::string stem;
  if (!list_history(numbers, stem, reason)) return false;
  // Counting on from the highest number leaves gaps alone: after 3 and 5 comes 6. If another run
  // takes 6 first, the loop below tries 7.
  std::uint64_t number = numbers.empty() ? 1 : numbers.back() + 1;
  if (stem != stem_) numbers.clear();  // numbered on from, never trimmed
  for (int tries = 0;; ++tries, ++number) {
    tried_ = record_entry(stem_, number);  // what a failure names
    // A number past the highest that is read back would make a record no
    // run or undo finds (only a record renamed by hand gets there).
    if (record_number(stem_, tried_) != number) {
      files_.close_made();
      reason = StateFiles::overflow_reason();
      return false;
    }
    const StateFiles::Made made = files_.make(tried_, text, reason);
    if (made == StateFiles::Made::made) break;
    // Taken: another run in the folder began one since the listing.
    if (made == StateFiles::Made::failed || tries == 100) {
      files_.close_made();
      return false;
    }
  }
  begun_ = true;
  // in_hand_ was emptied above, so the swap also clears tried_, and name() now gives the record
  // begun.
  in_hand_.swap(tried_);
  return true;
}

// Failures are not reported, as the records are then merely kept. The numbers run from the lowest,
// and the loop adds the bound to the index because subtracting it from a smaller unsigned size
// would wrap. Were the bound 3, five records would lose those at indexes 0 and 1.
void RecordFile::trim() {
  if (stem_.empty() || files_.folder().empty()) return;
  std::string reason;
  std::vector<std::string> names;
  if (!files_.open(StateFiles::Use::read, reason) || !files_.list(names, reason)) return;
  // Only the folder's own records: an older history is numbered on from,
  // never trimmed.
  const std::vector<std::uint64_t> numbers = record_numbers(stem_, names);
  // The oldest beyond the bound go, each in one step; one left behind
  // (removed meanwhile, or refused) is only kept longer.
  for (std::size_t i = 0; i + kKeptRecords < numbers.size(); ++i)
    files_.remove(record_entry(stem_, numbers[i]), reason);
}

bool RecordFile::append(std::string_view text, bool durable, std::string& reason) {
  return files_.append(text, durable, reason);
}

// Works only on the entry in hand, so a read() or begin() must have set it; it does not look for
// the latest itself.
bool RecordFile::add_to_latest(std::size_t keep, std::string_view text, std::string& reason) {
  if (in_hand_.empty() || stem_.empty() || files_.folder().empty()) {
    reason = StateFiles::missing_reason();
    return false;
  }
  if (!files_.open(StateFiles::Use::read, reason)) {
    // Elsewhere a missing state folder just means no records, but here one was in hand, so the
    // failure needs a reason.
    if (reason.empty()) reason = StateFiles::missing_reason();
    return false;
  }
  return files_.write_after(in_hand_, keep, text, reason);
}

bool RecordFile::drop(std::string& reason) {
  files_.close_made();
  begun_ = false;
  tried_.clear();
  if (stem_.empty() || files_.folder().empty()) return true;
  if (!files_.open(StateFiles::Use::read, reason)) return reason.empty();
  std::string entry = in_hand_;
  // With nothing in hand, the latest record as listed now is the one to go, and having none counts
  // as success.
  if (entry.empty()) {
    std::vector<std::uint64_t> numbers;
    std::string stem;
    if (!list_history(numbers, stem, reason)) return false;
    if (numbers.empty()) return true;
    entry = record_entry(stem, numbers.back());
  }
  // Noted before the removal and cleared only after it succeeds, so that on failure name() gives
  // the entry left behind and another drop() tries the same one.
  in_hand_ = entry;
  if (!files_.remove(entry, reason)) return false;
  in_hand_.clear();
  return true;
}
