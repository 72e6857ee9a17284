/*
 * Checks how record entries are named: a stem, a number unless it is 0, then ".record". One table
 * reads numbers for a known stem and builds the names back; the other judges names with no stem
 * given.
 */
#include <gtest/gtest.h>

#include <optional>

#include "record/record_names.h"

TEST(RecordNames, ReadsTheNumberOfAFoldersRecordsOnly) {
  const struct {
    const char* entry;
    // Empty for an entry that is no record of this stem. 0 is a real number, written only as
    // "3f2a.record", so "3f2a.0.record" is refused.
    std::optional<std::uint64_t> number;
  } cases[] = {
      {"3f2a.record", 0},
      {"3f2a.1.record", 1},
      {"3f2a.20.record", 20},
      {"3f2a.123456789012345678.record", 123456789012345678u},
      {"3f2a.1234567890123456789.record", std::nullopt},  // could wrap
      {"3f2a.01.record", std::nullopt},
      {"3f2a.0.record", std::nullopt},
      {"3f2a..record", std::nullopt},
      {"3f2a.-1.record", std::nullopt},
      {"3f2a.1x.record", std::nullopt},
      {"3f2a1.record", std::nullopt},
      {"3f2b.1.record", std::nullopt},
      {"3f2a.1.record.new", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(record_number("3f2a", c.entry), c.number) << c.entry;
    if (c.number) {
      // Reading and building must be inverses: 20 gives back "3f2a.20.record".
      EXPECT_EQ(record_entry("3f2a", *c.number), c.entry);
    }
  }
  EXPECT_EQ(record_stem("3f2a.record"), "3f2a");
}

TEST(RecordNames, TellsARecordOfAnyFolderFromOtherEntries) {
  const struct {
    const char* entry;
    // False too where the stem is empty or the number has a leading zero.
    bool record;
  } cases[] = {
      {"3f2a9c0d1b7e6a55.record", true},   {"3f2a9c0d1b7e6a55.7.record", true},
      {"3f2a9c0d1b7e6a55.07.record", false}, {".record", false},
      {".1.record", false},                {"notes.txt", false},
      {"3f2a.1.record.new", false},        {".", false},
      {"..", false},
  };
  for (const auto& c : cases) EXPECT_EQ(names_a_record(c.entry), c.record) << c.entry;
}
