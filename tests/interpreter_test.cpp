/*
 * Hands single command lines to interpret() in a temporary folder, then checks its answer, its
 * error text and what the folder holds afterwards. A refused line must leave the folder as it was.
 */
#include "platform/interpreter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/temp_folder.h"

namespace {

using Entries = std::map<std::string, std::string>;

class InterpreterTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Declared after the folder because it is built from its path; it is also destroyed first.
  CurrentFolder inside{folder.path()};
  std::string error;
};

TEST_F(InterpreterTest, RenamesInTheCurrentFolder) {
  folder.write("subtask1_01.txt", "one");
  EXPECT_TRUE(interpret("ren subtask1_01.txt .1.in", error)) << error;
  EXPECT_EQ(folder.entries(), (Entries{{".1.in", "one"}}));
}

// The target is occupied once by a file and once by a folder that is not empty.
TEST_F(InterpreterTest, NeverReplacesAnOccupiedTarget) {
  folder.write("01.txt", "source");
  folder.write(".1.in", "kept");
  std::filesystem::create_directory(folder.path() / ".2.in");
  folder.write(".2.in/inside", "deep");

  EXPECT_FALSE(interpret("ren 01.txt .1.in", error));
  // Only the start is compared, as the reason after it comes from the system.
  EXPECT_EQ(error.rfind("cannot rename '01.txt' to '.1.in': ", 0), 0u) << error;
  EXPECT_FALSE(interpret("ren 01.txt .2.in", error));
  EXPECT_EQ(error.rfind("cannot rename '01.txt' to '.2.in': ", 0), 0u) << error;

  EXPECT_EQ(folder.entries(), (Entries{{"01.txt", "source"}, {".1.in", "kept"}, {".2.in", "<dir>"}}));
  // The listing shows a folder just as <dir>, so the file within is checked by its size, 4 bytes
  // for "deep".
  EXPECT_EQ(std::filesystem::file_size(folder.path() / ".2.in" / "inside"), 4u);
}

TEST_F(InterpreterTest, ReportsAMissingSource) {
  EXPECT_FALSE(interpret("ren 02.txt .1.in", error));
  EXPECT_EQ(error.rfind("cannot rename '02.txt' to '.1.in': ", 0), 0u) << error;
  // Some reason must follow the prefix, whatever its wording.
  EXPECT_GT(error.size(), std::string("cannot rename '02.txt' to '.1.in': ").size());
  EXPECT_TRUE(folder.entries().empty());
}

TEST_F(InterpreterTest, RefusesALineItDoesNotUnderstand) {
  folder.write("01.txt", "a");
  // 01.txt exists, so a line wrongly accepted would rename it and show in the listing below.
  for (const char* line : {"", "ren", "ren 01.txt", "ren 01.txt  .1.in", "ren 01.txt .1.in x",
                           "move 01.txt .1.in", "ren  01.txt .1.in", "REN01.txt .1.in",
                           "ren 01.txt ../.1.in", "ren 01.txt sub/.1.in", "ren 01.txt ..",
                           "ren 01.txt C:.1.in", "ren 01.txt .1\\in", "ren 01.txt .1.in\n"}) {
    EXPECT_FALSE(interpret(line, error)) << line;
    EXPECT_EQ(error, std::string("cannot run '") + line + "': not of the form 'ren SOURCE TARGET'");
  }
  EXPECT_EQ(folder.entries(), (Entries{{"01.txt", "a"}}));
}

}  // namespace
