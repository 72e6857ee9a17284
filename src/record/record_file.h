#ifndef RENUMBER_RECORD_RECORD_FILE_H_
#define RENUMBER_RECORD_RECORD_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/state_files.h"
#include "record/record_store.h"

/// The records of the folder whose record file name is `file_name`, in the
/// user's state folder (see state_folder(), record_names.h), for the user
/// alone (0600 on POSIX); only a state folder of the user's own and records
/// that are ordinary files of the user's are used. The state folder is made
/// when first written to. While it has none under `file_name`, the records
/// under `older_file_name` (where given) are the folder's history, read and
/// dropped as its own; a record begun is named by `file_name`, numbered on
/// from them. An empty `file_name` has no records: name() is empty, read()
/// finds none, begin() fails.
class RecordFile : public RecordStore {
 public:
  explicit RecordFile(std::string file_name, std::string older_file_name = {});
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  std::string name() const override;
  bool entries(Scope scope, std::vector<Entry>& found, std::string& reason) override;
  using RecordStore::read;
  using RecordStore::read_entry;
  Found read_entry(const Entry& entry, const Pieces& pieces, std::int64_t& modified,
                   std::string& reason) override;
  Found read(const Pieces& pieces, std::string& reason) override;
  bool may_hold_records() const override;
  bool begin(std::string_view text, std::string& reason) override;
  bool append(std::string_view text, bool durable, std::string& reason) override;
  bool add_to_latest(std::size_t keep, std::string_view text, std::string& reason) override;
  bool drop(std::string& reason) override;
  void trim() override;

 private:
  // The numbers of the folder's history in the state folder opened, lowest
  // first: stem_'s records, else, where it has none, older_stem_'s; `listed`
  // says whose.
  bool list_history(std::vector<std::uint64_t>& numbers, std::string& listed,
                    std::string& reason) const;
  // The numbers of the folder's history and the stem they are named by, as
  // their names are listed now, whoever's the state folder is; none where
  // it is missing. False when it cannot be listed.
  bool listed(std::vector<std::uint64_t>& numbers, std::string& stem) const;

  std::string stem_;            // of the folder's record names
  std::string older_stem_;      // of the names its history had before; empty: none
  std::string folder_problem_;  // why there is none, when there is none
  std::string in_hand_;         // the entry of the record read or begun: the one drop() removes
  std::string tried_;           // the entry that the last begin() failed to make
  bool begun_ = false;          // the record begun is open to append to
  mutable StateFiles files_;
};

#endif  // RENUMBER_RECORD_RECORD_FILE_H_
