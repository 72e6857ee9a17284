#include "record/latest_record.h"

LatestRecord read_latest_record(RecordStore& store, std::string_view folder,
                                std::string_view identity, std::string_view identity_problem) {
  LatestRecord loaded;
  std::string text;
  std::string reason;
  const RecordStore::Found found = store.read(text, reason);
  if (found == RecordStore::Found::none) return loaded;
  loaded.state = LatestRecord::State::unusable;
  if (found != RecordStore::Found::record) {
    if (found == RecordStore::Found::unreadable) {
      loaded.state = LatestRecord::State::unreadable;
      loaded.store_reason = reason;
    }
    loaded.problem = "cannot read the record '" + store.name() + "': " + reason;
    return loaded;
  }
  ParsedRecord parsed = parse_record(text);
  const std::string use = "cannot use the record '" + store.name() + "': ";
  // Cut before it named its folder, it renamed nothing: this folder's, by its name.
  if (parsed.record && parsed.record->folder.empty()) parsed.record->folder = std::string(folder);
  // The same identity is the same folder, whatever path the run took to it.
  const bool same_identity = !identity.empty() && parsed.record &&
                             parsed.record->identity == identity;
  if (!parsed.record) {
    loaded.problem = use + parsed.problem;
  } else if (!same_identity && parsed.record->folder != folder) {
    loaded.problem = use + "it is another folder's";
  } else if (!same_identity && !parsed.record->identity.empty() && identity.empty()) {
    loaded.problem = use + "cannot tell whether it was made in this folder: " +
                     std::string(identity_problem);
  } else if (!same_identity && !parsed.record->identity.empty()) {
    loaded.problem = use + "it was made in another folder at this path";
  } else {
    loaded.state = LatestRecord::State::usable;
    loaded.record = std::move(parsed.record);
    loaded.length = parsed.length;
  }
  return loaded;
}
