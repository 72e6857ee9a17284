// Whether the latest record is this folder's, told by its path and identity.

#include "record/latest_record.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_record_store.h"

namespace {

// The same pass ends each record, so the cases differ only in folder and identity.
const std::string kPass = "pass subtasks 0 1\ntaken -\n";

// An empty identity gives the older form 1, which has no identity line; otherwise the record is of
// form 2.
std::string record_of(const std::string& folder, const std::string& identity) {
  if (identity.empty()) return "renumber run record 1\nfolder " + folder + '\n' + kPass;
  return "renumber run record 2\nfolder " + folder + "\nidentity " + identity + '\n' + kPass;
}

// The folder is /data/task, its identity 7:42 (empty: the system cannot say).
TEST(LatestRecord, IsThisFoldersWhenItNamesItsIdentityWhateverItsPath) {
  // Identity decides when both sides have one: 7:42 matches even from /data/old, while 7:43 fails
  // even at /data/task. A record without identity is judged by its path alone. If only the
  // folder's identity is missing, a different path still settles it, but the same path leaves the
  // question open.
  const struct {
    const char* what;
    std::string record_folder;
    std::string record_identity;
    std::string identity;
    std::string problem;  // empty: usable
  } cases[] = {
      {"this folder", "/data/task", "7:42", "7:42", ""},
      {"this folder, moved here", "/data/old", "7:42", "7:42", ""},
      {"this folder, by another path", "/mnt/task", "7:42", "7:42", ""},
      {"another folder at this path", "/data/task", "7:43", "7:42",
       "it was made in another folder at this path"},
      {"another folder elsewhere", "/data/other", "7:43", "7:42", "it is another folder's"},
      {"the previous version's, at this path", "/data/task", "", "7:42", ""},
      {"the previous version's, elsewhere", "/data/old", "", "7:42", "it is another folder's"},
      {"this path, no identity to compare", "/data/task", "7:42", "",
       "cannot tell whether it was made in this folder: Permission denied"},
      {"elsewhere, no identity to compare", "/data/old", "7:42", "", "it is another folder's"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRecordStore store;
    store.exists = true;
    store.text = record_of(c.record_folder, c.record_identity);
    // The reason is passed in each case but shows up only where the paths agree and the folder's
    // identity is empty.
    const LatestRecord latest =
        read_latest_record(store, "/data/task", c.identity, "Permission denied");
    if (c.problem.empty()) {
      EXPECT_EQ(latest.state, LatestRecord::State::usable) << latest.problem;
      // Stops here on failure, because the next line dereferences the record.
      ASSERT_TRUE(latest.record);
      // The record keeps the path it was written with, /data/old for a moved folder.
      EXPECT_EQ(latest.record->folder, c.record_folder);
    } else {
      EXPECT_EQ(latest.state, LatestRecord::State::unusable);
      EXPECT_EQ(latest.problem, "cannot use the record '" + store.name() + "': " + c.problem);
    }
  }
}

}  // namespace
