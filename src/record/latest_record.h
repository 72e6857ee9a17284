#ifndef RENUMBER_RECORD_LATEST_RECORD_H_
#define RENUMBER_RECORD_LATEST_RECORD_H_

#include <optional>
#include <string>
#include <string_view>

#include "record/record_store.h"
#include "record/run_record.h"

/// The folder's latest record as the store holds it, and whether this run
/// may use it.
struct LatestRecord {
  bool found = false;       // the store holds one, usable or not
  bool unreadable = false;  // the store would read none (a state folder not the user's own)
  std::string reason;       // with unreadable: the store's own
  std::optional<RunRecord> record;  // when it can be used
  std::string problem;  // otherwise why not, naming the file; no tool name, no line end
};

/// Reads the latest record of `folder` (its full path) from `store`.
/// `identity` is the folder's as the system tells it now, empty when it
/// cannot (`identity_problem` says why): a record that names another was
/// made in another folder at this path; one that names none, of the previous
/// version, is taken on its path alone. A latest record that is not the
/// user's own is found, not used.
LatestRecord read_latest_record(RecordStore& store, std::string_view folder,
                                std::string_view identity,
                                std::string_view identity_problem = {});

#endif  // RENUMBER_RECORD_LATEST_RECORD_H_
