#ifndef RENUMBER_RECORD_RECORD_STORE_H_
#define RENUMBER_RECORD_RECORD_STORE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Where a folder's run records are kept: its history of runs, newest last,
/// in the user's state folder. Each call reads or writes the disk; the real
/// form is RecordFile (record/record_file.h), the fake FakeRecordStore.
class RecordStore {
 public:
  /// What a read found.
  enum class Found {
    record,      // a record, given to the pieces
    none,        // no record
    unreadable,  // the state folder cannot be read, or is not the user's own
    unusable,    // the record is there, but is not an ordinary file of the user's or cannot
                 // be read; records can still be added above it
  };

  /// One record file of the state folder.
  struct Entry {
    std::string file;    // as messages name it
    std::string handle;  // the store's own name for it
  };
  /// Whose records entries() lists.
  enum class Scope {
    folder,  // the folder's history, oldest first: read() reads its last
    every,   // every record of the state folder, whichever folder's, in no set order
  };

  virtual ~RecordStore() = default;

  /// Lists the records of `scope`; none where there is no state folder.
  /// False, with the reason, where it is not the user's own or cannot be
  /// listed.
  virtual bool entries(Scope scope, std::vector<Entry>& found, std::string& reason) = 0;

  /// Called with a record's text as it is read, a piece at a time, in
  /// order: a record need not be held whole (record_parser.h).
  using Pieces = std::function<void(std::string_view piece)>;

  /// Reads the record `entry`, one that entries() listed, into `pieces`, and
  /// when it was last written, in seconds since the epoch, into `modified`:
  /// none when it is gone since; unusable, with the reason, as for read(),
  /// the pieces given so far not the record's. Whatever it finds, the record
  /// in hand (see drop()) stays as it was.
  virtual Found read_entry(const Entry& entry, const Pieces& pieces, std::int64_t& modified,
                           std::string& reason) = 0;
  /// The same into `text`, whole.
  Found read_entry(const Entry& entry, std::string& text, std::int64_t& modified,
                   std::string& reason) {
    text.clear();
    return read_entry(entry, [&text](std::string_view piece) { text += piece; }, modified,
                      reason);
  }

  /// The file of the record in hand as messages name it: the one begun by
  /// this run, else the latest; empty when there is no state folder.
  virtual std::string name() const = 0;

  /// Reads the folder's latest record into `pieces`; with unreadable or
  /// unusable, the reason (a state folder that is not the user's own is
  /// unreadable).
  virtual Found read(const Pieces& pieces, std::string& reason) = 0;
  /// The same into `text`, whole.
  Found read(std::string& text, std::string& reason) {
    text.clear();
    return read([&text](std::string_view piece) { text += piece; }, reason);
  }

  /// Whether the state folder may hold the folder's records, where read()
  /// finds it unreadable: false only where its names are listed and none is
  /// one of them.
  virtual bool may_hold_records() const = 0;

  /// Adds a new record holding `text` as the folder's latest, on disk
  /// before it returns. Older records are kept (see trim()).
  virtual bool begin(std::string_view text, std::string& reason) = 0;

  /// Adds `text` to the record begun by begin(), in one write, so that
  /// however the process ends the piece is there whole or not at all; with
  /// `durable`, on disk before it returns.
  virtual bool append(std::string_view text, bool durable, std::string& reason) = 0;

  /// Cuts the latest record that read() found to its first `keep` bytes,
  /// where it is longer (a tail not written whole), and adds `text` in one
  /// write, on disk before it returns.
  virtual bool add_to_latest(std::size_t keep, std::string_view text, std::string& reason) = 0;

  /// Removes the latest record (the one begun, when this run began one), so
  /// that the one before it is the latest; true when it is gone.
  virtual bool drop(std::string& reason) = 0;

  /// Removes the oldest records beyond the bound, the one begun counted;
  /// one that cannot be removed is only kept longer.
  virtual void trim() = 0;
};

#endif  // RENUMBER_RECORD_RECORD_STORE_H_
