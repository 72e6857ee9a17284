#ifndef RENUMBER_RENAMING_RECORD_LOADING_H_
#define RENUMBER_RENAMING_RECORD_LOADING_H_

#include <optional>
#include <string>
#include <string_view>

#include "renaming/record_store.h"
#include "renaming/run_record.h"

/// The record of `folder` as read from `store`: `found` says whether there
/// is one; `record` holds it when it can be used; otherwise `problem` says
/// why not, naming the file, without the tool's name or a line end.
struct LoadedRecord {
  bool found = false;
  std::optional<RunRecord> record;
  std::string problem;
};

LoadedRecord load_record(RecordStore& store, std::string_view folder);

#endif  // RENUMBER_RENAMING_RECORD_LOADING_H_
