#ifndef RENUMBER_RECORD_LATEST_RECORD_H_
#define RENUMBER_RECORD_LATEST_RECORD_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "record/record_parser.h"
#include "record/record_store.h"
#include "record/run_record.h"

/// The folder's latest record as the store holds it, and whether this run
/// may use it.
struct LatestRecord {
  enum class State {
    none,        // the store holds none
    usable,      // `record` holds it
    unusable,    // one is there, not to be used: `problem` says why
    unreadable,  // the store reads none at all (a state folder not the user's own)
  };
  State state = State::none;
  std::optional<RunRecord> record;
  std::string problem;       // unless usable: why, naming the file; no tool name, no line end
  std::string why;           // unless usable: what is wrong with it, without the file
  std::string store_reason;  // with unreadable: the store's own words
  std::size_t length = 0;    // with usable: the bytes of the file that are the record's

  /// Whether the store holds a record, usable or not.
  bool found() const { return state != State::none; }
};

/// Reads the latest record of `folder` (its full path) from `store`.
/// `identity` is the folder's as the system tells it now, empty when it
/// cannot (`identity_problem` says why): a record that names it is this
/// folder's, made under whatever path; one at this path that names another
/// was made in another folder at this path; one that names none, of the
/// previous version, is taken on its path alone. A latest record that is not
/// the user's own is found, not used.
LatestRecord read_latest_record(RecordStore& store, std::string_view folder,
                                std::string_view identity,
                                std::string_view identity_problem = {});

/// Whether a record of the folder's history, `file` as messages name it,
/// read from the store as `found` (into `parser`, or with the store's
/// `reason`), may be used, as read_latest_record() tells of the latest.
LatestRecord judge_record(RecordStore::Found found, RecordParser& parser,
                          const std::string& reason, const std::string& file,
                          std::string_view folder, std::string_view identity,
                          std::string_view identity_problem = {});

#endif  // RENUMBER_RECORD_LATEST_RECORD_H_
