/*
 * Tests the composing of one rename command from a set's naming, a file number and the running
 * target number. Each case gives the whole expected line, and the test also checks the parts the
 * line is made of and that the running number went up by one.
 */
#include "renaming/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
// One below the highest value, because rename_command() adds one to the number it is given and the
// result must still fit.
constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max() - 1;

struct Case {
  bool subtask;
  std::int32_t subtask_no;
  std::int32_t file_no;
  std::int32_t mode;
  std::int64_t next_no;
  const char* expected;
};

TEST(CommandLine, ComposesEachFormAndTakesOneNumber) {
  // Modes 5 and -1 give .out just as 1 does. A file number is padded to two characters and never
  // cut: 7 becomes 07, while -5 and 100 stay as they are.
  const Case cases[] = {
      {false, 0, 7, 0, 7, "ren 07.txt .7.in"},
      {false, 0, 100, 1, 100, "ren 100.txt .100.out"},
      {false, 0, 1, 5, 1, "ren 01.txt .1.out"},
      {false, 0, 1, -1, 1, "ren 01.txt .1.out"},
      {false, 0, -5, 0, 3, "ren -5.txt .3.in"},
      {true, 3, 12, 0, 40, "ren subtask3_12.txt .40.in"},
      {true, 1, 1, 1, 1, "ren subtask1_01.txt .1.out"},
      {true, 10, 9, 0, 2147483648LL, "ren subtask10_09.txt .2147483648.in"},
      {true, 2, 2147483647, 0, 1, "ren subtask2_2147483647.txt .1.in"},
      {true, kMin, kMin, 1, kLast,
       "ren subtask-2147483648_-2147483648.txt .9223372036854775806.out"},
  };
  for (const Case& c : cases) {
    std::int64_t next_no = c.next_no;
    const TargetKind target = target_kind(c.mode);
    const SetNaming set = c.subtask ? SetNaming::subtask(c.subtask_no, kFileWidth, target)
                                    : SetNaming::flat(kFileWidth, target);
    const command_line line = rename_command(set, c.file_no, next_no);
    EXPECT_EQ(std::string(line.view()), c.expected);
    // The old and new names, joined by hand, must make the same line, since they can be used apart
    // from it.
    EXPECT_EQ("ren " + std::string(line.source) + " " + line.target, c.expected);
    EXPECT_EQ(line.length, static_cast<int>(std::string(c.expected).size()));
    EXPECT_EQ(next_no, c.next_no + 1) << c.expected;
  }
}

}  // namespace
