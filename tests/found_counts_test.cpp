/*
 * Feeds lists of file names to a CountFinder and checks what it makes of them: how far the flat
 * set runs on from 01.txt, how far each subtask runs on from its own 01, and which names fall
 * outside those runs and why. The table test sends each row through counts_of() and compares the
 * resulting FoundCounts field by field, with its misfits first turned into text. The last test
 * does the same by hand for a set too large for a table.
 */
#include "renaming/found_counts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/data_names.h"

namespace {

using Names = NameList;

// One row of the table: the names in a folder and what the finder must report for them.
struct Folder {
  const char* what;
  Names names;
  // Length of the unbroken run from 01.txt, so 0 when 01.txt itself is missing, however many later
  // files there are.
  std::int32_t num_of_data;
  // Entry i is the run of subtask i + 1. The list ends before the first subtask without its 01
  // file, so files in subtasks 1 and 3 alone give one entry.
  std::vector<std::int32_t> data_no;
  // Compared as a whole, so order counts: flat names before subtask names, then by number, and
  // names of equal number by their text, as 0.txt before 00.txt.
  Names misfits;  // as misfit_text() words them, in series order
};

// Each call starts a new finder, so no name carries over from one row to the next. The names go in
// as the row lists them, sorted or not.
FoundCounts counts_of(const Folder& folder) {
  CountFinder finder;
  for (const std::string& name : folder.names) finder.add(name);
  return finder.counts();
}

TEST(FoundCounts, FindsTheRunsOrNamesEveryEntryOutsideThem) {
  // Joins the name left outside to the first free place before it, the one that ended its run.
  const std::string gap = " does not run on from the others: ";
  // With 01, 02, 04 and 05 the run ends at 2, and both 04 and 05 are reported against 03, the
  // first place missing. With 01.txt, 02.TXT, 03.txt and 05.txt the count is 1, yet 03.txt gets no
  // message, because 02.TXT holds place 2; 05.txt is reported against 04.txt. Names of no data
  // file's form, such as 1.in, leave no misfit at all.
  const Folder folders[] = {
      {"flat set and two subtasks", run_of(3) + run_of(3, 1) + run_of(3, 2), 3, {3, 3}, {}},
      {"in any order", {"subtask2_01.txt", "02.txt", "subtask1_01.txt", "01.txt"}, 2, {1, 1}, {}},
      {"subtask sets only", run_of(2, 1) + run_of(1, 2) + run_of(4, 3), 0, {2, 1, 4}, {}},
      {"past 99", run_of(100) + run_of(101, 1), 100, {101}, {}},
      {"empty", {}, 0, {}, {}},
      {"no data file's form",
       {"notes.md", ".1.in", "01.txt.bak", "01.txt~", "subtask1_01.txt.orig", "subtask_01.txt",
        "subtask1-01.txt", "subtaskA_01.txt", "a01.txt", ".txt", "subtask1_.txt", "1.in",
        "01.TX", "Subtask_01.TXT"},
       0, {}, {}},
      {"a gap", {"01.txt", "02.txt", "04.txt", "05.txt"}, 2, {},
       {"04.txt" + gap + "03.txt is not there", "05.txt" + gap + "03.txt is not there"}},
      {"a flat set from 02", {"03.txt", "02.txt"}, 0, {},
       {"02.txt" + gap + "01.txt is not there", "03.txt" + gap + "01.txt is not there"}},
      {"a gap in a subtask", run_of(2, 1) + Names{"subtask1_04.txt"} + run_of(1, 2), 0, {2, 1},
       {"subtask1_04.txt" + gap + "subtask1_03.txt is not there"}},
      {"a subtask from _02", run_of(1, 1) + Names{"subtask2_02.txt", "subtask3_01.txt"}, 0, {1},
       {"subtask2_02.txt" + gap + "subtask2_01.txt is not there",
        "subtask3_01.txt" + gap + "subtask2_01.txt is not there"}},
      {"a subtask after a missing one", run_of(1) + run_of(2, 1) + run_of(2, 3), 1, {2},
       {"subtask3_01.txt" + gap + "subtask2_01.txt is not there",
        "subtask3_02.txt" + gap + "subtask2_01.txt is not there"}},
      {"subtask sets from subtask 2", run_of(1, 2), 0, {},
       {"subtask2_01.txt" + gap + "subtask1_01.txt is not there"}},
      {"other widths",
       {"01.txt", "2.txt", "003.txt", "010.txt", "0100.txt", "subtask1_01.txt", "subtask1_2.txt",
        "subtask01_01.txt", "subtask1_002.txt"},
       1, {1},
       {"2.txt is written in another width than 02.txt",
        "003.txt is written in another width than 03.txt",
        "010.txt is written in another width than 10.txt",
        "0100.txt is written in another width than 100.txt",
        "subtask01_01.txt is written in another width than subtask1_01.txt",
        "subtask1_002.txt is written in another width than subtask1_02.txt",
        "subtask1_2.txt is written in another width than subtask1_02.txt"}},
      {"numbers 0", {"00.txt", "0.txt", "subtask0_01.txt", "subtask1_00.txt", "subtask00_01.txt"}, 0,
       {},
       {"0.txt is numbered 0, but the numbers start at 1",
        "00.txt is numbered 0, but the numbers start at 1",
        "subtask00_01.txt is numbered 0, but the numbers start at 1",
        "subtask0_01.txt is numbered 0, but the numbers start at 1",
        "subtask1_00.txt is numbered 0, but the numbers start at 1"}},
      {"numbers past the range",
       {"01.txt", "2147483647.txt", "2147483648.txt", "99999999999999999999999.txt",
        "subtask2147483648_01.txt", "subtask1_2147483648.txt"},
       1, {},
       {"2147483647.txt" + gap + "02.txt is not there",
        "2147483648.txt is numbered past 2147483647",
        "99999999999999999999999.txt is numbered past 2147483647",
        "subtask1_2147483648.txt is numbered past 2147483647",
        "subtask2147483648_01.txt is numbered past 2147483647"}},
      {"names that differ from the tool's only in case, on every system",
       {"01.txt", "01.TXT", "02.TXT", "03.txt", "3.TXT", "subtask1_01.txt", "Subtask1_01.txt",
        "SUBTASK1_02.Txt"},
       1, {1},
       {"01.TXT differs from 01.txt only in case", "02.TXT differs from 02.txt only in case",
        "3.TXT is written in another width than 03.txt",
        "Subtask1_01.txt differs from subtask1_01.txt only in case",
        "SUBTASK1_02.Txt differs from subtask1_02.txt only in case"}},
      // The files after a name written another way are outside the runs for
      // its sake alone: only a place that no name holds is a gap.
      {"a name in another case or width where a gap would be",
       {"01.txt", "02.TXT", "03.txt", "05.txt", "subtask1_01.txt", "subtask1_2.txt",
        "subtask1_03.txt", "Subtask2_01.txt", "subtask2_02.txt", "subtask3_01.txt",
        "subtask5_01.txt"},
       1, {1},
       {"02.TXT differs from 02.txt only in case", "05.txt" + gap + "04.txt is not there",
        "subtask1_2.txt is written in another width than subtask1_02.txt",
        "Subtask2_01.txt differs from subtask2_01.txt only in case",
        "subtask5_01.txt" + gap + "subtask4_01.txt is not there"}},
  };
  for (const Folder& folder : folders) {
    const FoundCounts found = counts_of(folder);
    EXPECT_EQ(found.num_of_data, folder.num_of_data) << folder.what;
    EXPECT_EQ(found.data_no, folder.data_no) << folder.what;
    Names misfits;
    // Worded here so that a failed comparison prints readable messages.
    for (const Misfit& misfit : found.misfits) misfits.push_back(misfit_text(misfit));
    EXPECT_EQ(misfits, folder.misfits) << folder.what;
    // Mode 0 needs a flat run of at least one file; subtask sets alone, misfits alone and an empty
    // folder all give 1.
    EXPECT_EQ(found.mode1(), folder.num_of_data > 0 ? 0 : 1) << folder.what;
    // Misfits count as data files too: a folder with only 02.txt and 03.txt has both counts empty
    // and still answers true.
    EXPECT_EQ(found.has_data_files(),
              folder.num_of_data > 0 || !folder.data_no.empty() || !folder.misfits.empty())
        << folder.what;
  }
}

// Checks that a long run is counted in full when its first file arrives last, and that a single
// name beyond it is still told apart.
TEST(FoundCounts, AMillionFilesOfOneSubtask) {
  CountFinder finder;
  // Backwards, so that nothing hangs on the listing's order.
  for (int file_no = 1000000; file_no >= 1; --file_no) finder.add(subtask_file(1, file_no));
  // Leaves exactly one place free, 1000001, so the run must stop at 1000000 and this name becomes
  // the only misfit.
  finder.add("subtask1_1000002.txt");
  const FoundCounts found = finder.counts();
  EXPECT_EQ(found.num_of_data, 0);
  EXPECT_EQ(found.data_no, std::vector<std::int32_t>{1000000});
  // Must stop the test on failure, since the next check reads the first misfit.
  ASSERT_EQ(found.misfits.size(), 1u);
  EXPECT_EQ(misfit_text(found.misfits[0]),
            "subtask1_1000002.txt does not run on from the others: subtask1_1000001.txt is not "
            "there");
}

}  // namespace
