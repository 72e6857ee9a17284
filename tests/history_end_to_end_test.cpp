// --history with the real executable, its records in the tests' own state
// folder: a folder's runs newest first as undo after undo takes them back,
// what it shows of a record without the time its run began, and the records
// of another folder that stood at this path, which --undo names too.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "support/end_to_end.h"
#include "support/folder_records.h"

namespace {

namespace fs = std::filesystem;

// As --history shows a time: in the local time of the tests, which the runs
// share.
std::string local_time(std::time_t seconds) {
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&seconds));
  return text;
}

// When the run of `record` began, as its record says.
std::time_t began(const fs::path& record) {
  const std::string text = read_file(record);
  const std::size_t at = text.find("\nbegan ");
  EXPECT_NE(at, std::string::npos) << text;
  return static_cast<std::time_t>(std::stoll(text.substr(at + 7)));
}

class HistoryOption : public EndToEnd {
 protected:
  ProcessResult history() { return run("", {"--history"}); }
  std::string lines(const std::vector<std::string>& texts) const {
    std::string joined;
    for (const std::string& text : texts) joined += text + console_line_end();
    return joined;
  }
  // The record files and what each holds, to see that nothing was written.
  Entries records() const {
    Entries held;
    for (const fs::path& record : records_of(folder.path()))
      held[record.string()] = read_file(record);
    return held;
  }
};

TEST_F(HistoryOption, ShowsTheRunsNewestFirstAndMarksTheOneTheNextUndoTakesBack) {
  make({"01.txt", "02.txt"});
  const ProcessResult none = history();
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
  expect_errors(none.err, {"renumber: no runs recorded in this folder"});

  ASSERT_EQ(run("0 0 2 0 0").status, 0);
  folder.write("01.txt", "output 1");
  folder.write("02.txt", "output 2");
  folder.write("03.txt", "output 3");
  ASSERT_EQ(run("0 1 3 0 0").status, 0);
  const std::vector<fs::path> files = records_of(folder.path());
  ASSERT_EQ(files.size(), 2u);
  const std::string inputs = "  " + local_time(began(files[0])) + "  renamed 2  answers 0 0 2  finished";
  const std::string outputs = local_time(began(files[1])) + "  renamed 3  answers 0 1 3  finished";

  const Entries folder_before = folder.entries();
  const Entries records_before = records();
  ProcessResult shown = history();
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.err, "");
  EXPECT_EQ(shown.out, lines({"* " + outputs, inputs}));
  EXPECT_EQ(folder.entries(), folder_before);
  EXPECT_EQ(records(), records_before);

  // An undo that got as far as one file, as an interrupted one leaves it.
  fs::rename(folder.path() / ".3.out", folder.path() / "03.txt");
  shown = history();
  EXPECT_EQ(shown.out, lines({"* " + outputs + ", partly taken back", inputs}));
  const ProcessResult undone = run("", {"--undo"});
  ASSERT_EQ(undone.status, 0) << undone.err;
  shown = history();
  EXPECT_EQ(shown.out, lines({"*" + inputs.substr(1)}));
}

// Records kept before they said when their run began show when they were
// last written.
TEST_F(HistoryOption, ShowsWhenARecordWithoutItsBeginningWasWritten) {
  make({"01.txt"});
  ASSERT_EQ(run("0 0 1 0 0").status, 0);
  const fs::path file = records_of(folder.path()).at(0);
  std::string text = read_file(file);
  const std::size_t at = text.find("began ");
  text.erase(at, text.find('\n', at) - at + 1);
  write_file(file, text);
  const std::time_t written = std::time(nullptr) - 3 * 24 * 3600;
  fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(72));
  const ProcessResult shown = history();
  EXPECT_EQ(shown.status, 0) << shown.err;
  // The clocks may tick between: a second either way.
  const std::vector<std::string> accepted = {
      lines({"* " + local_time(written) + "  renamed 1  answers 0 0 1  finished"}),
      lines({"* " + local_time(written - 1) + "  renamed 1  answers 0 0 1  finished"}),
      lines({"* " + local_time(written + 1) + "  renamed 1  answers 0 0 1  finished"})};
  EXPECT_NE(std::find(accepted.begin(), accepted.end(), shown.out), accepted.end()) << shown.out;
}

// The folder copied, and the copy put in its place: the copy is another
// folder, whose history is empty, but the records of the runs in the one it
// was copied from are named, for the user to take them back by hand.
TEST_F(HistoryOption, AFolderCopiedInPlaceOfTheRunsOneIsToldWhereItsRecordsAre) {
  TempFolder parent;
  const fs::path task = parent.path() / "task";
  fs::create_directory(task);
  for (const char* name : {"01.txt", "02.txt"}) write_file(task / name, name);
  ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, task, "0 0 2 0 0").status, 0);
  write_file(task / "01.txt", "output 1");
  ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, task, "0 1 1 0 0").status, 0);
  const std::vector<fs::path> records = records_of(task);
  ASSERT_EQ(records.size(), 2u);
  const fs::path copy = parent.path() / "copy";
  fs::copy(task, copy);
  fs::remove_all(task);
  fs::rename(copy, task);
  ASSERT_TRUE(records_of(task).empty()) << "the copy has the old folder's identity";

  const std::string hint = "; records of a run in another folder at this path are kept in '" +
                           records[1].string() + "'";
  const ProcessResult undo = run_process(RENUMBER_EXECUTABLE, {"--undo"}, task, "");
  EXPECT_EQ(undo.status, 6);
  EXPECT_EQ(undo.out, "");
  expect_errors(undo.err, {"renumber: nothing to undo in this folder" + hint});
  const ProcessResult shown = run_process(RENUMBER_EXECUTABLE, {"--history"}, task, "");
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out, "");
  expect_errors(shown.err, {"renumber: no runs recorded in this folder" + hint});
  EXPECT_EQ(folder_entries(task), (Entries{{".1.in", "01.txt"}, {".1.out", "output 1"},
                                           {".2.in", "02.txt"}}));

  // A folder with no such neighbour is told no more than before.
  const ProcessResult plain = run("", {"--undo"});
  expect_errors(plain.err, {"renumber: nothing to undo in this folder"});
}

}  // namespace
