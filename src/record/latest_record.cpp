/*
 * Decides whether a stored record may be used by a run in this folder. The store's pieces go into
 * a parser as they are read; judge_record() then finishes the parser and weighs the result against
 * the folder's path and identity. The outcome holds a usable record, the reason for a refusal, or
 * neither where the store has none.
 */
#include "record/latest_record.h"

LatestRecord read_latest_record(RecordStore& store, std::string_view folder,
                                std::string_view identity, std::string_view identity_problem) {
  RecordParser parser;
  std::string reason;
  const RecordStore::Found found =
      store.read([&parser](std::string_view piece) { parser.feed(piece); }, reason);
  if (found == RecordStore::Found::none) return LatestRecord();
  // The name is asked for only after the read, when RecordFile can name the entry it has just
  // read.
  return judge_record(found, parser, reason, store.name(), folder, identity, identity_problem);
}

LatestRecord judge_record(RecordStore::Found found, RecordParser& parser,
                          const std::string& reason, const std::string& file,
                          std::string_view folder, std::string_view identity,
                          std::string_view identity_problem) {
  LatestRecord loaded;
  if (found == RecordStore::Found::none) return loaded;
  // This state stands for the refusals after parsing, which set only `why` and share the message
  // at the end.
  loaded.state = LatestRecord::State::unusable;
  if (found != RecordStore::Found::record) {
    if (found == RecordStore::Found::unreadable) {
      loaded.state = LatestRecord::State::unreadable;
      loaded.store_reason = reason;
    }
    loaded.why = reason;
    loaded.problem = "cannot read the record '" + file + "': " + reason;
    return loaded;
  }
  ParsedRecord parsed = parser.finish();
  // Cut before it named its folder, it renamed nothing: this folder's, by its name.
  if (parsed.record && parsed.record->folder.empty()) parsed.record->folder = std::string(folder);
  // The same identity is the same folder, whatever path the run took to it.
  const bool same_identity = !identity.empty() && parsed.record &&
                             parsed.record->identity == identity;
  // The order matters: equal identities pass under any path, then a different path is refused, and
  // only then do unequal identities decide. A record naming A at this path is refused when the
  // folder is now B, and also when its identity cannot be told.
  if (!parsed.record) {
    loaded.why = parsed.problem;
  } else if (!same_identity && parsed.record->folder != folder) {
    loaded.why = "it is another folder's";
  } else if (!same_identity && !parsed.record->identity.empty() && identity.empty()) {
    loaded.why = "cannot tell whether it was made in this folder: " + std::string(identity_problem);
  } else if (!same_identity && !parsed.record->identity.empty()) {
    loaded.why = "it was made in another folder at this path";
  } else {
    loaded.state = LatestRecord::State::usable;
    loaded.record = std::move(parsed.record);
    loaded.length = parsed.length;
    return loaded;
  }
  loaded.problem = "cannot use the record '" + file + "': " + loaded.why;
  return loaded;
}
