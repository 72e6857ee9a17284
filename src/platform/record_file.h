#ifndef RENUMBER_PLATFORM_RECORD_FILE_H_
#define RENUMBER_PLATFORM_RECORD_FILE_H_

#include <cstdint>
#include <string>

#include "renaming/record_store.h"

/// The record file named `file_name` in the user's state folder (see
/// state_folder()), readable and writable by the user alone (0600 on
/// POSIX). begin() writes a new file beside it and renames it over the old
/// one; the state folder is made when first written to.
class RecordFile : public RecordStore {
 public:
  explicit RecordFile(std::string file_name);
  ~RecordFile() override;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  std::string name() const override;
  Found read(std::string& text, std::string& reason) override;
  bool begin(std::string_view text, std::string& reason) override;
  bool append(std::string_view text, bool durable, std::string& reason) override;
  bool drop(std::string& reason) override;

 private:
  void close_file();

  std::string file_name_;
  std::string folder_;          // the state folder, ending with the separator
  std::string folder_problem_;  // why there is none, when there is none
  std::intptr_t file_ = -1;     // the record begun by replace(), open to append to
};

#endif  // RENUMBER_PLATFORM_RECORD_FILE_H_
