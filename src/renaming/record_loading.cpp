/*
 * Reads the store's record and lets it through only when it can be read, parses and names the
 * given folder; otherwise the problem is put in words.
 */
#include "renaming/record_loading.h"

LoadedRecord load_record(RecordStore& store, std::string_view folder) {
  LoadedRecord loaded;
  std::string text;
  std::string reason;
  const RecordStore::Found found = store.read(text, reason);
  if (found == RecordStore::Found::none) return loaded;
  // Set before the checks, so a record that fails one still counts as there.
  loaded.found = true;
  if (found == RecordStore::Found::unreadable) {
    loaded.problem = "cannot read the record '" + store.name() + "': " + reason;
    return loaded;
  }
  ParsedRecord parsed = parse_record(text);
  if (!parsed.record) {
    loaded.problem = "cannot use the record '" + store.name() + "': " + parsed.problem;
  } else if (parsed.record->folder != folder) {
    loaded.problem = "cannot use the record '" + store.name() + "': it is another folder's";
  } else {
    loaded.record = std::move(parsed.record);
  }
  return loaded;
}
