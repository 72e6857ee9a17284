#ifndef RENUMBER_TESTS_SUPPORT_FAKE_FOLDER_H_
#define RENUMBER_TESTS_SUPPORT_FAKE_FOLDER_H_

#include <set>
#include <string>

#include "dialogue/folder.h"

/// A folder of the names given, which counts how often it is looked at.
/// Set `unreadable` to a reason to have the listing fail with it.
class FakeFolder : public Folder {
 public:
  explicit FakeFolder(std::set<std::string> entries = {}) : names(std::move(entries)) {}

  bool has(const std::string& name) override {
    ++lookups;
    return names.count(name) > 0;
  }
  bool list(const std::function<void(std::string_view name)>& each,
            std::string& reason) override {
    ++listings;
    if (!unreadable.empty()) {
      reason = unreadable;
      return false;
    }
    for (const std::string& name : names) each(name);
    return true;
  }

  std::set<std::string> names;
  std::string unreadable;
  int lookups = 0;
  int listings = 0;
};

#endif  // RENUMBER_TESTS_SUPPORT_FAKE_FOLDER_H_
