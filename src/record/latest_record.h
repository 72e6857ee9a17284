#ifndef RENUMBER_RECORD_LATEST_RECORD_H_
#define RENUMBER_RECORD_LATEST_RECORD_H_

#include <optional>
#include <string>
#include <string_view>

#include "record/record_store.h"
#include "record/run_record.h"

/// The latest record of `folder` as read from `store`: `found` says whether
/// there is one; `record` holds it when it can be used; otherwise `problem`
/// says why not, naming the file, without the tool's name or a line end, and
/// `unreadable` whether the store would not read any record (a state folder
/// that is not the user's own, say); a latest record that is not the user's
/// own is only not used.
///
/// `identity` is the folder's as the system tells it now (empty when it
/// cannot, `identity_problem` saying why): a record that names another was
/// made in another folder at this path. A record that names none, of the
/// previous version, is taken on its path alone.
struct LatestRecord {
  bool found = false;
  bool unreadable = false;
  std::string reason;  // with unreadable: the store's own
  std::optional<RunRecord> record;
  std::string problem;
};

LatestRecord read_latest_record(RecordStore& store, std::string_view folder, std::string_view identity,
                         std::string_view identity_problem = {});

#endif  // RENUMBER_RECORD_LATEST_RECORD_H_
