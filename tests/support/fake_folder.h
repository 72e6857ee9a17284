#ifndef RENUMBER_TESTS_SUPPORT_FAKE_FOLDER_H_
#define RENUMBER_TESTS_SUPPORT_FAKE_FOLDER_H_

#include <map>
#include <set>
#include <string>
#include <vector>

#include "renaming/folder.h"

/// A folder of the names in `names`, each listed with its id in `ids` (0
/// where none is set); with `unreadable` set to a reason, listing fails with
/// it, with `unflushable`, sync() does. Counts its listings, its look-ups of
/// single names and its flushes; each flush is also noted in `calls`, where
/// set, beside the record store's calls (fake_record_store.h).
class FakeFolder : public Folder {
 public:
  explicit FakeFolder(std::set<std::string> entries = {}) : names(std::move(entries)) {}

  bool list(const EntryVisit& visit, std::string& reason) override {
    ++listings;
    if (!unreadable.empty()) {
      reason = unreadable;
      return false;
    }
    for (const std::string& name : names) {
      const auto id = ids.find(name);
      visit(name, id == ids.end() ? 0 : id->second);
    }
    return true;
  }
  bool has(const char* name) override {
    ++lookups;
    if (!case_blind) return names.count(name) > 0;
    const auto lowered = [](std::string text) {
      for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      return text;
    };
    for (const std::string& entry : names)
      if (lowered(entry) == lowered(name)) return true;
    return false;
  }
  FileId id_of(const char* name) override {
    const auto id = ids.find(name);
    return names.count(name) == 0 || id == ids.end() ? 0 : id->second;
  }
  bool drop_second_link(const char* name, const char* other, bool dry_run) override {
    if (second_links.count(name) == 0 || names.count(other) == 0) return false;
    if (dry_run) return true;
    names.erase(name);
    second_links.erase(name);
    return true;
  }
  std::string stamp() override { return stamp_value; }
  bool sync(std::string& reason) override {
    ++syncs;
    if (calls != nullptr) calls->push_back("sync");
    if (unflushable.empty()) return true;
    reason = unflushable;
    return false;
  }

  std::set<std::string> names;
  std::map<std::string, FileId> ids;
  std::set<std::string> second_links;  // names that are a second link to their old name
  std::string stamp_value;              // empty: unknown
  std::string unreadable;               // set: why listing fails
  std::string unflushable;              // set: why sync() fails
  bool case_blind = false;              // has() finds a name whatever its case
  std::vector<std::string>* calls = nullptr;
  int listings = 0;
  int lookups = 0;
  int syncs = 0;
};

#endif  // RENUMBER_TESTS_SUPPORT_FAKE_FOLDER_H_
