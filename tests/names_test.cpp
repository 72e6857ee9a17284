/*
 * Checks that data names and target names survive being written and parsed again, and that the
 * parsers refuse or mark whatever the writers would not produce. The first test goes from numbers
 * to names and back; the other two feed hand-written names to the parsers. Data numbers and target
 * numbers have different limits: a data number too large is still parsed, as one marker value,
 * while a target number too large is no target at all.
 */
#include "renaming/names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "support/data_names.h"

namespace {

// What a data number above 2147483647 reads as, however many digits it has. Written out again it
// gives 2147483648, the first number past the range.
constexpr std::int64_t kPast = DataName::kPastRange;

TEST(Names, ReadBackWhatTheyWriteAtEachWidth) {
  // The numbers lie on both sides of each change in digit count, where zero padding could go
  // wrong: 9 is written "09", 100 stays "100". The last is the largest data number in range.
  for (const std::int64_t file_no : {1, 9, 10, 99, 100, 2147483647}) {
    for (const std::int64_t subtask_no : {0, 1, 9, 10, 99, 100}) {
      // In this loop 0 stands for the flat set.
      const std::string name =
          subtask_no == 0 ? flat_name(file_no) : subtask_name(subtask_no, file_no);
      char written[kNameRoom];
      const SetNaming set = subtask_no == 0
                                ? SetNaming::flat(kFileWidth, TargetKind::in)
                                : SetNaming::subtask(subtask_no, kFileWidth, TargetKind::in);
      // The length leaves out the closing null, which must still be there, so the buffer needs
      // room for both.
      const std::size_t length = write_source_name(written, set, file_no);
      EXPECT_EQ(std::string(written, length), name);
      EXPECT_EQ(written[length], '\0') << name;
      const auto place = parse_data_name(name, false);
      ASSERT_TRUE(place) << name;
      EXPECT_EQ(place->flat, subtask_no == 0) << name;
      EXPECT_EQ(place->subtask_no, subtask_no) << name;
      EXPECT_EQ(place->file_no, file_no) << name;
      EXPECT_TRUE(place->own_width) << name;
      EXPECT_EQ(own_name(*place), name);
    }
    for (const std::int32_t mode : {0, 1}) {
      char target[kNameRoom];
      const std::string name(target, write_target_name(target, file_no, target_kind(mode)));
      EXPECT_EQ(name, kTargetPrefix + std::to_string(file_no) + (mode == 0 ? ".in" : ".out"));
      EXPECT_EQ(parse_target_name(name, target_kind(mode)), file_no) << name;
      // A target of one kind must not be read as the other: ".1.in" is no target where .out is
      // asked for.
      EXPECT_FALSE(parse_target_name(name, target_kind(1 - mode))) << name;
      EXPECT_TRUE(may_be_target(name)) << name;
    }
  }
  EXPECT_EQ(flat_name(9), "09.txt");
  EXPECT_EQ(subtask_name(10, 100), "subtask10_100.txt");
  EXPECT_EQ(flat_name(kPast), "2147483648.txt");
}

TEST(Names, TellWhereADataNameIsAndWhetherItIsWrittenAsTheToolWritesIt) {
  struct Case {
    const char* name;
    bool case_blind;
    std::int64_t subtask_no;  // -1: not a data name
    std::int64_t file_no;
    // Whether the digits are padded as the tool pads them: true for "07", false for "7", "007" and
    // "0100". Letter case does not count, so "01.TXT" read case-blind has it too.
    bool own_width;
  };
  // Leading zeros do not push a number out of range: thirty digits ending in 1 still read as 1,
  // whereas 2147483648 reads as the marker.
  const Case cases[] = {
      {"07.txt", false, 0, 7, true},
      {"7.txt", false, 0, 7, false},
      {"007.txt", false, 0, 7, false},
      {"0100.txt", false, 0, 100, false},
      {"00.txt", false, 0, 0, true},
      {"subtask01_01.txt", false, 1, 1, false},
      {"subtask0_01.txt", false, 0, 1, false},
      {"subtask2_1.txt", false, 2, 1, false},
      {"2147483647.txt", false, 0, 2147483647, true},
      {"2147483648.txt", false, 0, kPast, true},
      {"subtask99999999999999999999999_01.txt", false, kPast, 1, true},
      {"000000000000000000000000000001.txt", false, 0, 1, false},
      {"01.TXT", false, -1, 0, false},
      {"01.TXT", true, 0, 1, true},
      {"SubTask2_01.tXt", true, 2, 1, true},
      {"subtask2_01.txt", true, 2, 1, true},
      {"", false, -1, 0, false},
      {".txt", true, -1, 0, false},
      {"+1.txt", false, -1, 0, false},
      {"subtask1_01.txt ", false, -1, 0, false},
      {"subtask1__01.txt", false, -1, 0, false},
  };
  for (const Case& c : cases) {
    const auto place = parse_data_name(c.name, c.case_blind);
    ASSERT_EQ(place.has_value(), c.subtask_no >= 0) << c.name;
    if (!place) continue;
    // The number alone cannot tell the two apart: "subtask0_01.txt" has subtask number 0 just as
    // "07.txt" does, so the flag is checked against the underscore.
    EXPECT_EQ(place->flat, std::string(c.name).find('_') == std::string::npos) << c.name;
    EXPECT_EQ(place->subtask_no, c.subtask_no) << c.name;
    EXPECT_EQ(place->file_no, c.file_no) << c.name;
    EXPECT_EQ(place->own_width, c.own_width) << c.name;
  }
}

TEST(Names, ReadTargetsNumberedFromOneInSixtyFourBits) {
  EXPECT_EQ(parse_target_name(".9223372036854775807.out", TargetKind::out),
            std::numeric_limits<std::int64_t>::max());
  // One past the 64-bit maximum, zero in two spellings, an upper-case extension and a blank before
  // the digits: each is refused, not rounded or corrected.
  for (const char* name : {".9223372036854775808.out", ".0.out", ".00.out", ".1.OUT", ". 1.out"})
    EXPECT_FALSE(parse_target_name(name, TargetKind::out)) << name;
  EXPECT_EQ(parse_target_name(".5.out", target_kind(7)), 5);  // every mode but 0 gives .out
  for (const char* name : {"", "1.in", "subtask1_01.txt", "in."})
    EXPECT_FALSE(may_be_target(name)) << name;
}

}  // namespace
