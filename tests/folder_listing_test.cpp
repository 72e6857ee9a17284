// The folder's listing and its look-ups, on the real file system.

#include "platform/folder_listing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "platform/entry_exists.h"
#include "platform/folder_stamp.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using Names = std::multiset<std::string>;

const char kAccented[] = "donn\xc3\xa9" "es_01.txt";  // "données", in UTF-8

Names listed() {
  Names names;
  std::string reason;
  EXPECT_TRUE(list_folder([&](std::string_view name, std::uint64_t) { names.emplace(name); }, reason)) << reason;
  return names;
}

TEST(FolderListing, NamesEveryEntryOnceInUtf8) {
  TempFolder folder;
  const CurrentFolder inside(folder.path());
  EXPECT_EQ(listed(), Names{});

  Names made{"01.txt", "subtask1_01.txt", "folder", kAccented, ".hidden"};
  for (const char* name : {"01.txt", "subtask1_01.txt", ".hidden"}) folder.write(name, name);
  fs::create_directory("folder");
  folder.write("folder/02.txt", "inside, so not listed");
  write_file(fs::u8path(kAccented), "accented");
  // A link counts as itself, pointing nowhere or not, where links can be made.
  std::error_code no_links;
  fs::create_symlink("nowhere", "dangling", no_links);
  if (!no_links) made.insert("dangling");
  EXPECT_EQ(listed(), made);
  for (const std::string& name : made) EXPECT_TRUE(entry_exists(name.c_str())) << name;
  for (const char* name : {"02.txt", "nowhere", "folder/03.txt"})
    EXPECT_FALSE(entry_exists(name)) << name;
  // Found whatever their case where the system ignores it, as the renames find them.
  EXPECT_EQ(entry_exists("SUBTASK1_01.TXT"), names_are_case_blind());
}

TEST(FolderListing, ManyEntriesInOnePass) {
  TempFolder folder;
  const CurrentFolder inside(folder.path());
  Names made;
  for (int i = 1; i <= 1200; ++i) {
    made.insert(std::to_string(i) + ".txt");
    folder.write(std::to_string(i) + ".txt", "");
  }
  EXPECT_EQ(listed(), made);
}

// What the listing kept for the run's record is served again only while the
// stamp stays: it must move with every entry made, renamed or removed.
TEST(FolderStamp, ChangesWithEveryEntryMadeRenamedOrRemoved) {
  TempFolder folder;
  const CurrentFolder inside(folder.path());
  folder.write("01.txt", "");
  std::string stamp = current_folder_stamp();
  ASSERT_FALSE(stamp.empty());
  EXPECT_EQ(current_folder_stamp(), stamp);
  const std::function<void()> changes[] = {
      [&] { folder.write("02.txt", ""); },
      [] { fs::rename("02.txt", ".1.in"); },
      [] { fs::remove(".1.in"); },
      [] { fs::create_directory("folder"); },
  };
  for (const auto& change : changes) {
    // Past the tick of a file system that keeps times coarsely.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    change();
    const std::string now = current_folder_stamp();
    EXPECT_NE(now, stamp);
    stamp = now;
  }
}

}  // namespace
