// The listing that finds the counts serves the record again, with the names
// it looks for and their ids, only while the folder's stamp says that nothing
// changed; a typed run's one listing serves both its passes, walk, count
// check and record, through the run's own renames but not another's.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "questions/dialogue.h"
#include "record/record_keeper.h"
#include "record/record_keeping_runner.h"
#include "renaming/listing_cache.h"
#include "support/fake_folder.h"
#include "support/fake_record_store.h"
#include "support/recording_runner.h"
#include "support/run_configs.h"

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

// The walk of a pass goes on with the view it was served where the record's
// look at the folder, changed since, cannot read it.
TEST(ListingCache, LeavesAViewServedAsItWasWhereTheFolderCannotBeReadAgain) {
  FakeFolder folder({"01.txt", "02.txt"});
  folder.stamp_value = "1";
  ListingCache listing(folder);
  FolderView room;
  std::string reason;
  const FolderView* walked = listing.view(room, reason);
  ASSERT_NE(walked, nullptr) << reason;
  folder.stamp_value = "2";
  folder.unreadable = "Permission denied";
  EXPECT_EQ(listing.view(room, reason), nullptr);
  EXPECT_EQ(reason, "Permission denied");
  EXPECT_EQ(walked->count_to(0, 2), 2);
  EXPECT_EQ(folder.listings, 2);
}

// Renames in the fake folder, each rename changing its stamp, as a real
// folder's times change; as the flat pass ends, another program may make a
// file there too.
class RenamingRunner : public RecordingRunner {
 public:
  explicit RenamingRunner(FakeFolder& folder) : folder_(folder) {}
  bool run_command(const command_line& line) override {
    RecordingRunner::run_command(line);
    folder_.names.erase(line.source);
    folder_.names.insert(line.target);
    if (!folder_.stamp_value.empty()) folder_.stamp_value += "+";
    return true;
  }
  void end_pass() override {
    if (++passes_ended == 1 && !made_meanwhile.empty()) {
      folder_.names.insert(made_meanwhile);
      if (!folder_.stamp_value.empty()) folder_.stamp_value += "*";
    }
  }
  std::string made_meanwhile;
  int passes_ended = 0;

 private:
  FakeFolder& folder_;
};

TEST(ListingCache, ServesBothPassesOfATypedRunThroughItsOwnRenamesButNotAnothersChange) {
  struct Case {
    const char* what;
    const char* stamp;
    const char* made_meanwhile;  // by another program, between the passes
    int listings;
    const char* subtask_sources;  // as the record has them
    const char* err;
  };
  const std::string missing =
      "renumber: warning: subtask 1 was answered as 3 files, but subtask1_03.txt is not there\n";
  const Case cases[] = {
      {"only the run's own renames", "1", "", 1, "sources 3-4\n", missing.c_str()},
      {"another program's file", "1", "subtask1_03.txt", 2, "sources 3-5\n", ""},
      // Without a stamp nothing is kept: the walk and the record list each pass.
      {"no stamp", "", "", 4, "sources 3-4\n", missing.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFolder folder({"01.txt", "02.txt", "subtask1_01.txt", "subtask1_02.txt"});
    folder.stamp_value = c.stamp;
    ListingCache listing(folder);
    FakeRecordStore store;
    std::ostringstream err;
    RecordKeeper recorder(
        store, listing,
        RecordKeeper::Settings{"/data", "7:42", std::nullopt, std::nullopt, false, "", false}, err);
    RenamingRunner inner(folder);
    inner.made_meanwhile = c.made_meanwhile;
    RecordKeepingRunner runner(inner, recorder);
    std::istringstream in("0 0 2 0 1 3\n");
    std::ostringstream out;
    EXPECT_EQ(run_dialogue(DialogueStreams{in, out, err}, runner, listing,
                           AnswerSource::typed(false), kPlainRun, {}),
              DialogueEnd::answered);
    recorder.end(RunEnd::finished);
    EXPECT_EQ(folder.listings, c.listings);
    EXPECT_EQ(err.str(), c.err);
    EXPECT_NE(store.text.find("pass subtasks 0 3\ntaken -\n" + std::string(c.subtask_sources)),
              std::string::npos)
        << store.text;
    EXPECT_EQ(folder.names.count(".5.in"), c.made_meanwhile[0] != '\0' ? 1u : 0u);
  }
}

}  // namespace
