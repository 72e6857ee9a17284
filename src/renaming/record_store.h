#ifndef RENUMBER_RENAMING_RECORD_STORE_H_
#define RENUMBER_RENAMING_RECORD_STORE_H_

#include <string>
#include <string_view>

/// Where a folder's run record is kept: a file of the user's state folder.
class RecordStore {
 public:
  enum class Found { record, none, unreadable };

  virtual ~RecordStore() = default;

  /// The record's file as messages name it; empty when there is no state
  /// folder to keep it in.
  virtual std::string name() const = 0;

  /// Reads the whole record into `text`; with unreadable, the reason.
  virtual Found read(std::string& text, std::string& reason) = 0;

  /// Writes `text` as a new record and puts it in place of the old one at
  /// once, so that a reader finds one or the other, whole.
  virtual bool replace(std::string_view text, std::string& reason) = 0;

  /// Adds `text` to the record begun by replace(), in one write, so that
  /// however the process ends the piece is there whole or not at all.
  virtual bool append(std::string_view text, std::string& reason) = 0;

  /// Removes the record; true when none is left.
  virtual bool drop(std::string& reason) = 0;
};

#endif  // RENUMBER_RENAMING_RECORD_STORE_H_
