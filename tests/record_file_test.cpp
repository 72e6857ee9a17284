// The real record store on the real file system, in a state folder of the
// test's own: a folder's history of runs, and a record on disk as it is
// begun.

#include "record/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>
#include <string>

#include "record/run_record.h"
#include "support/state_home.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class RealStore : public ::testing::Test {
 protected:
  // The records of the folder, as one run after another finds them.
  std::string latest() {
    RecordFile store(file_name);
    std::string text;
    std::string reason;
    const RecordStore::Found found = store.read(text, reason);
    EXPECT_NE(found, RecordStore::Found::unreadable) << reason;
    return found == RecordStore::Found::record ? text : "<none>";
  }
  // A record begun, and the history trimmed as by the run's first rename.
  void begin(const std::string& text) {
    RecordFile store(file_name);
    std::string reason;
    ASSERT_TRUE(store.begin(text, reason)) << reason;
    store.trim();
  }
  void drop() {
    RecordFile store(file_name);
    std::string reason;
    ASSERT_TRUE(store.drop(reason)) << reason;
  }
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(records))
      names.insert(entry.path().filename().string());
    return names;
  }

  TempFolder home;
  const OtherStateHome pointed{home.path()};
  const fs::path records = home.path() / "renumber";
  const std::string file_name = record_file_name("/data/folder");
  const std::string stem = file_name.substr(0, file_name.size() - 7);
};

TEST_F(RealStore, KeepsTheLatestTwentyRunsAndDropBringsBackTheOneBefore) {
  EXPECT_EQ(latest(), "<none>");
  for (int run = 1; run <= 21; ++run) begin("run " + std::to_string(run) + "\n");
  std::set<std::string> kept;
  for (int run = 2; run <= 21; ++run) kept.insert(stem + "." + std::to_string(run) + ".record");
  EXPECT_EQ(files(), kept);
  EXPECT_EQ(latest(), "run 21\n");
  drop();
  EXPECT_EQ(latest(), "run 20\n");
  for (int run = 20; run >= 2; --run) drop();
  EXPECT_EQ(latest(), "<none>");
  EXPECT_TRUE(fs::is_empty(records));
  drop();  // none left: nothing to remove
}

// Only trim() removes the oldest: a run that begins its record and drops it
// again, having renamed nothing, leaves the history as it was.
TEST_F(RealStore, BeginningARecordRemovesNoOlderOne) {
  for (int run = 1; run <= 20; ++run) begin("run " + std::to_string(run) + "\n");
  RecordFile store(file_name);
  std::string reason;
  ASSERT_TRUE(store.begin("run 21\n", reason)) << reason;
  EXPECT_EQ(files().size(), 21u);
  ASSERT_TRUE(store.drop(reason)) << reason;
  EXPECT_EQ(files().size(), 20u);
  EXPECT_EQ(files().count(stem + ".1.record"), 1u);
}

// The mark goes where the record's whole lines end: a tail not written
// whole is cut away first.
TEST_F(RealStore, AddsToTheLatestRecordWhereItsOwnBytesEnd) {
  begin("first\nsecond\n");
  const fs::path file = records / (stem + ".1.record");
  for (const std::string tail : {"", "thi", "third, cut short by a full disk"}) {
    write_file(file, "first\nsecond\n" + tail);
    RecordFile store(file_name);
    std::string text;
    std::string reason;
    ASSERT_EQ(store.read(text, reason), RecordStore::Found::record) << reason;
    ASSERT_TRUE(store.add_to_latest(13, "mark\n", reason)) << reason;
    EXPECT_EQ(read_file(file), "first\nsecond\nmark\n") << tail;
  }
}

// A record of a million renames is 3 MB: it is given a buffer at a time,
// never held whole.
TEST_F(RealStore, GivesARecordABufferAtATime) {
  std::string text = "renumber run record 3\n";
  while (text.size() < 1000000) text += "failed " + std::to_string(text.size()) + "\n";
  begin(text);
  RecordFile store(file_name);
  std::string read;
  std::size_t largest = 0;
  std::string reason;
  ASSERT_EQ(store.read(
                [&](std::string_view piece) {
                  read += piece;
                  largest = std::max(largest, piece.size());
                },
                reason),
            RecordStore::Found::record)
      << reason;
  EXPECT_EQ(read, text);
  EXPECT_LE(largest, std::size_t{65536});
}

TEST_F(RealStore, ReadsAPreviousVersionsRecordAsTheOldest) {
  fs::create_directory(records);
  write_file(records / file_name, "before the upgrade\n");
  EXPECT_EQ(latest(), "before the upgrade\n");
  EXPECT_EQ(RecordFile(file_name).name(), (records / file_name).string());
  begin("after\n");
  EXPECT_EQ(files(), (std::set<std::string>{file_name, stem + ".1.record"}));
  EXPECT_EQ(latest(), "after\n");
  drop();
  EXPECT_EQ(latest(), "before the upgrade\n");
  drop();
  EXPECT_EQ(latest(), "<none>");
}

TEST_F(RealStore, EachPieceIsInTheRecordsOwnFileWhenItReturns) {
  RecordFile store(file_name);
  std::string reason;
  ASSERT_TRUE(store.begin("first\n", reason)) << reason;
  const fs::path file = records / (stem + ".1.record");
  EXPECT_EQ(store.name(), file.string());
  EXPECT_EQ(files(), (std::set<std::string>{stem + ".1.record"}));
  EXPECT_EQ(read_file(file), "first\n");
  ASSERT_TRUE(store.append("second\n", true, reason)) << reason;
  ASSERT_TRUE(store.append("third\n", false, reason)) << reason;
  EXPECT_EQ(read_file(file), "first\nsecond\nthird\n");
  // Another run's record begun meanwhile: this one's drop takes its own.
  begin("another run\n");
  ASSERT_TRUE(store.drop(reason)) << reason;
  EXPECT_EQ(files(), (std::set<std::string>{stem + ".2.record"}));
}

// A link in the state folder's place, or the latest record's, could lead an
// undo to a record that someone else wrote: both are refused.
TEST_F(RealStore, RefusesALinkAsTheStateFolderOrTheRecord) {
  TempFolder elsewhere;
  std::error_code error;
  fs::create_directory_symlink(elsewhere.path(), records, error);
  if (error) GTEST_SKIP() << "this system makes no symbolic links here: " << error.message();
  RecordFile linked(file_name);
  std::string text;
  std::string reason;
  EXPECT_EQ(linked.read(text, reason), RecordStore::Found::unreadable);
  EXPECT_EQ(reason.rfind("'" + records.string() + "' is a symbolic link", 0), 0u) << reason;
  EXPECT_FALSE(linked.begin("run\n", reason));
  EXPECT_EQ(reason.rfind("'" + records.string() + "' is a symbolic link", 0), 0u) << reason;
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));

  fs::remove(records);
  begin("run 1\n");
  write_file(elsewhere.path() / "forged", "forged\n");
  fs::create_symlink(elsewhere.path() / "forged", records / (stem + ".2.record"));
  RecordFile planted(file_name);
  EXPECT_EQ(planted.read(text, reason), RecordStore::Found::unusable);
  EXPECT_EQ(reason, "it is a symbolic link");
}

// The entries: the folder's history, oldest first, named by the path while
// none is named by the identity; every record of the state folder, other
// folders' too and nothing else; and each read with its time, the record in
// hand left as it was.
TEST_F(RealStore, ListsAFoldersHistoryAndEveryRecordAndReadsEachWithItsTime) {
  const std::string by_identity = identity_record_file_name("1:2");
  const std::string identity_stem = by_identity.substr(0, by_identity.size() - 7);
  const auto files_of = [](const std::vector<RecordStore::Entry>& entries) {
    std::vector<std::string> names;
    for (const RecordStore::Entry& entry : entries) names.push_back(entry.file);
    return names;
  };
  const auto in_records = [&](const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back((records / name).string());
    return paths;
  };
  RecordFile store(by_identity, file_name);
  std::vector<RecordStore::Entry> entries;
  std::string reason;
  ASSERT_TRUE(store.entries(RecordStore::Scope::folder, entries, reason)) << reason;
  EXPECT_TRUE(entries.empty());

  fs::create_directory(records);
  write_file(records / file_name, "before the upgrade\n");
  write_file(records / (stem + ".2.record"), "by the path\n");
  write_file(records / "0123456789abcdef.3.record", "another folder's\n");
  write_file(records / "notes.txt", "not a record\n");
  ASSERT_TRUE(store.entries(RecordStore::Scope::folder, entries, reason)) << reason;
  EXPECT_EQ(files_of(entries), in_records({file_name, stem + ".2.record"}));

  ASSERT_TRUE(store.begin("by the identity\n", reason)) << reason;
  ASSERT_TRUE(store.entries(RecordStore::Scope::folder, entries, reason)) << reason;
  EXPECT_EQ(files_of(entries), in_records({identity_stem + ".3.record"}));
  ASSERT_TRUE(store.entries(RecordStore::Scope::every, entries, reason)) << reason;
  std::vector<std::string> every = files_of(entries);
  std::sort(every.begin(), every.end());
  std::vector<std::string> expected =
      in_records({file_name, stem + ".2.record", "0123456789abcdef.3.record",
                  identity_stem + ".3.record"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(every, expected);

  const fs::path older = records / (stem + ".2.record");
  const auto written = fs::last_write_time(older) - std::chrono::hours(50);
  fs::last_write_time(older, written);
  int read = 0;
  for (const RecordStore::Entry& entry : entries) {
    if (entry.file != older.string()) continue;
    ++read;
    std::string text;
    std::int64_t modified = 0;
    ASSERT_EQ(store.read_entry(entry, text, modified, reason), RecordStore::Found::record)
        << reason;
    EXPECT_EQ(text, "by the path\n");
    const auto age = std::chrono::system_clock::now() -
                     std::chrono::system_clock::from_time_t(static_cast<std::time_t>(modified));
    EXPECT_GE(age, std::chrono::hours(49));
    EXPECT_LE(age, std::chrono::hours(51));
    fs::remove(older);
    EXPECT_EQ(store.read_entry(entry, text, modified, reason), RecordStore::Found::none);
  }
  EXPECT_EQ(read, 1);
  // The record in hand is still the one begun.
  ASSERT_TRUE(store.append("more\n", false, reason)) << reason;
  EXPECT_EQ(store.name(), (records / (identity_stem + ".3.record")).string());
}

}  // namespace

namespace {

// A record renamed by hand to the highest number read back: the next could
// not be read back, and would be no run's latest.
TEST_F(RealStore, BeginsNoRecordPastTheHighestNumber) {
  begin("run 1\n");
  fs::rename(records / (stem + ".1.record"), records / (stem + ".999999999999999999.record"));
  RecordFile store(file_name);
  std::string reason;
  EXPECT_FALSE(store.begin("run 2\n", reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(files(), std::set<std::string>{stem + ".999999999999999999.record"});
  EXPECT_EQ(latest(), "run 1\n");
}

}  // namespace
