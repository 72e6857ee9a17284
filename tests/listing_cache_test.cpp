// The listing that finds the counts serves the record again, with the names
// it looks for and their ids, only while the folder's stamp says that nothing changed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renaming/listing_cache.h"
#include "support/fake_folder.h"
#include "support/fake_record_store.h"

namespace {

using Names = std::vector<std::string>;

Names listed(Folder& folder) {
  Names names;
  std::string reason;
  EXPECT_TRUE(folder.list([&](std::string_view name, FileId) { names.emplace_back(name); }, reason));
  return names;
}

// What it keeps: the names that may be targets and the data names as the tool
// writes them; not a data name spelt in another case, nor any other name.
TEST(ListingCache, ServesTheDotAndDataNamesAgainOnlyWhileTheFolderIsUnchanged) {
  struct Case {
    const char* what;
    const char* stamp;  // before the first listing
    bool changes_while_listed;
    const char* stamp_later;  // when the record looks
    bool served_from_kept;
  };
  const Case cases[] = {
      {"unchanged", "1", false, "1", true},
      {"changed since", "1", false, "2", false},
      {"changed while listed", "1", true, "2", false},
      {"no stamp", "", false, "", false},
  };
  for (const Case& c : cases) {
    FakeFolder folder;
    folder.names = {".1.in", "subtask1_01.txt", "subtask1_02.txt", "SUBTASK1_03.TXT", "notes"};
    folder.ids = {{"subtask1_02.txt", 7}};
    folder.stamp_value = c.stamp;
    ListingCache listing(folder);
    Names all;
    std::string reason;
    ASSERT_TRUE(listing.list_and_keep(
        [&](std::string_view name) {
          all.emplace_back(name);
          if (c.changes_while_listed) folder.stamp_value = c.stamp_later;
        },
        reason));
    const Names every{".1.in", "SUBTASK1_03.TXT", "notes", "subtask1_01.txt", "subtask1_02.txt"};
    EXPECT_EQ(all, every) << c.what;

    folder.names.insert(".2.in");  // seen only by a listing made anew
    folder.stamp_value = c.stamp_later;
    const Names again = listed(listing);
    if (c.served_from_kept) {
      EXPECT_EQ(again, (Names{".1.in", "subtask1_01.txt", "subtask1_02.txt"})) << c.what;
      EXPECT_EQ(folder.listings, 1) << c.what;
    } else {
      EXPECT_EQ(again, (Names{".1.in", ".2.in", "SUBTASK1_03.TXT", "notes", "subtask1_01.txt",
                              "subtask1_02.txt"}))
          << c.what;
      EXPECT_EQ(folder.listings, 2) << c.what;
    }
    FileId id = 0;  // a source's id, kept with its name
    ASSERT_TRUE(listing.list(
        [&](std::string_view name, FileId of) {
          if (name == "subtask1_02.txt") id = of;
        },
        reason));
    EXPECT_EQ(id, 7u) << c.what;
  }
}

TEST(ListingCache, KeepsNothingOfAFolderThatCannotBeRead) {
  FakeFolder folder;
  folder.names = {".1.in"};
  folder.stamp_value = "1";
  folder.unreadable = "Permission denied";
  ListingCache listing(folder);
  std::string reason;
  EXPECT_FALSE(listing.list_and_keep([](std::string_view) {}, reason));
  EXPECT_EQ(reason, "Permission denied");
  folder.unreadable.clear();
  EXPECT_EQ(listed(listing), Names{".1.in"});
  EXPECT_EQ(folder.listings, 2);
}

}  // namespace
