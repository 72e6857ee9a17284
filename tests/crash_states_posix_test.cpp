// A power cut at any moment of a run, a rerun or an undo. Each row's last
// step is traced with strace; every state that a cut after any of its calls
// may leave on disk (support/crash_states_posix.h: entries kept in order, or
// each folder losing what it changed since its last fsync; unflushed record
// bytes lost, kept, torn or NULs) is written in place of the folders, and from
// each: undo after undo must bring the data folder back to where the row
// began, or name exactly the files it could not put back; where the step is
// a run, the same run again must finish it as it finished without a cut, and
// so must --auto where it does not refuse; and undo after undo then brings
// the folder back too. Files of no run's (notes.txt, a target
// taken before) are part of each folder compared: nothing moves them. An
// undo's steps include its mark written into the record, and where the
// record's tail is not whole (its last line NULs), the tail cut off.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/crash_states_posix.h"
#include "support/process.h"
#include "support/state_home.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;

struct Step {
  std::vector<std::string> args;
  std::string input;
};

struct Row {
  const char* name;
  std::vector<std::string> files;  // in the data folder at the start, each holding its name
  const char* state_home;          // below the root; made by the first run where missing
  std::vector<Step> before;        // run as they are, untraced
  Step traced;
  const char* auto_input;          // --auto's answers, for a run; nullptr for an undo
  bool end_lost = false;           // the latest record's last line NULs, as a cut may leave it
};

// gtest names a row by its name.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

const Step kUndo{{"--undo"}, ""};

const Row kRows[] = {
    {"FirstRunMakesTheStateFolder",
     {"01.txt", "02.txt", "subtask1_01.txt", "subtask2_01.txt", "subtask2_02.txt", "notes.txt"},
     "home/state",
     {},
     {{}, "0 0 2 0 2 1 2\n"},
     "0 0\n"},
    {"RunOverAnOlderRecord",
     {"01.txt", "02.txt", "subtask1_01.txt", "subtask1_02.txt", ".2.out", "notes.txt"},
     "state",
     {{{}, "1 0 1 2\n"}},
     {{}, "0 1 2 0 0\n"},
     "1 0\n"},
    {"RerunFinishesARunWhoseInputEnded",
     {"01.txt", "02.txt", "subtask1_01.txt", "subtask2_01.txt", "subtask2_02.txt", "notes.txt"},
     "state",
     {{{}, "0 0 2 0 2 1\n"}},
     {{}, "0 0 2 0 2 1 2\n"},
     "0 0\n"},
    {"UndoOfTheOnlyRun",
     {"01.txt", "02.txt", "subtask1_01.txt", "subtask2_01.txt", "notes.txt"},
     "state",
     {{{}, "0 0 2 0 2 1 1\n"}},
     kUndo,
     nullptr},
    {"UndoOverAnOlderRecord",
     {"01.txt", "02.txt", "subtask1_01.txt", "subtask1_02.txt", ".2.out", "notes.txt"},
     "state",
     {{{}, "1 0 1 2\n"}, {{}, "0 1 2 0 0\n"}},
     kUndo,
     nullptr},
    {"UndoOverALostEnd",
     {"01.txt", "02.txt", "subtask1_01.txt", "subtask2_01.txt", "notes.txt"},
     "state",
     {{{}, "0 0 2 0 2 1 1\n"}},
     kUndo,
     nullptr,
     true},
};

std::string shown(const Entries& entries) {
  std::string text;
  for (const auto& [name, bytes] : entries) text += (text.empty() ? "" : " ") + name + "=" + bytes;
  return "{" + text + "}";
}

fs::path program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':'))
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
      return fs::path(folder) / name;
  return {};
}

class CrashStates : public ::testing::TestWithParam<Row> {
 protected:
  ProcessResult run(const Step& step) {
    return run_process(RENUMBER_EXECUTABLE, step.args, data_, step.input);
  }

  // Undo after undo until nothing is left: "" where the folder is back at
  // the start, or holds it but for exactly the files that the last undo
  // named as not put back; else what is wrong.
  std::string undo_all() {
    ProcessResult last;
    int undos = 0;
    for (; undos < 8; ++undos) {
      last = run(kUndo);
      if (last.status != 0) break;
    }
    const Entries now = folder_entries(data_);
    if (last.status == 6 && now == start_) return "";
    std::set<std::string> named;
    static const std::regex cannot("renumber: cannot put back '([^']*)'");
    for (std::sregex_iterator it(last.err.begin(), last.err.end(), cannot), end; it != end; ++it)
      named.insert((*it)[1]);
    std::set<std::string> astray;
    for (const auto& [name, bytes] : start_) {
      const auto found = now.find(name);
      if (found == now.end() || found->second != bytes) astray.insert(name);
    }
    if (last.status == 1 && !named.empty() && named == astray) return "";
    return "after " + std::to_string(undos + 1) + " undos (the last: status " +
           std::to_string(last.status) + ", " + last.err + ") the folder holds " + shown(now);
  }

  // What is wrong with the state that `image` leaves; "" where nothing is.
  std::string check(const FolderImage& image) {
    std::string problems;
    image.write(root_.path(), "data");
    if (const std::string wrong = undo_all(); !wrong.empty()) problems += "\n  undo: " + wrong;

    // An undo again after a cut takes back the run before once this one is
    // back, as it does after an undo that was not cut: the undos above say
    // all there is.
    if (row().auto_input == nullptr) return problems;
    image.write(root_.path(), "data");
    const ProcessResult again = run(row().traced);
    if (const Entries now = folder_entries(data_); now != goal_)
      problems += "\n  the step again (status " + std::to_string(again.status) + ", " +
                  again.err + ") left " + shown(now);
    else if (const std::string wrong = undo_all(); !wrong.empty())
      problems += "\n  undo after the step again: " + wrong;

    image.write(root_.path(), "data");
    const Entries before = folder_entries(data_);
    const ProcessResult automatic = run({{"--auto"}, row().auto_input});
    const Entries now = folder_entries(data_);
    if (automatic.status == 5 && now == before) return problems;
    if (now != goal_)
      problems += "\n  --auto (status " + std::to_string(automatic.status) + ", " +
                  automatic.err + ") left " + shown(now);
    else if (const std::string wrong = undo_all(); !wrong.empty())
      problems += "\n  undo after --auto: " + wrong;
    return problems;
  }

  const Row& row() const { return GetParam(); }

  TempFolder root_;
  fs::path data_ = root_.path() / "data";
  Entries start_;
  Entries goal_;
};

TEST_P(CrashStates, EachLeavesAFolderToUndoAndAStepToFinish) {
#ifdef RENUMBER_UNDER_QEMU
  GTEST_SKIP() << "strace would trace the emulator's calls, not renumber's";
#endif
  const fs::path strace = program_on_path("strace");
  if (strace.empty()) GTEST_SKIP() << "strace is not installed (apt-get install strace)";

  fs::create_directory(data_);
  for (const std::string& name : row().files) write_file(data_ / name, "data of " + name);
  const fs::path state_home = root_.path() / row().state_home;
  if (std::string(row().state_home) == "state") fs::create_directory(state_home);
  OtherStateHome home(state_home);
  start_ = folder_entries(data_);
  for (const Step& step : row().before) {
    const ProcessResult result = run(step);
    ASSERT_TRUE(result.status == 0 || result.status == 1 || result.status == 2)
        << result.status << " " << result.err;
  }
  if (row().end_lost) {
    fs::path latest;
    for (const auto& entry : fs::directory_iterator(state_home / "renumber"))
      if (latest.empty() || entry.path().stem().extension() > latest.stem().extension())
        latest = entry.path();
    std::string bytes = read_file(latest);
    const std::size_t end = bytes.rfind('\n', bytes.size() - 2) + 1;
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(end), bytes.end(), '\0');
    write_file(latest, bytes);
  }

  // The traced step, on the folders as they stand.
  const FolderImage before = FolderImage::read(root_.path());
  const Entries ahead = folder_entries(data_);
  TempFolder traces;
  const std::string trace = (traces.path() / "trace").string();
  std::vector<std::string> args = trace_options(trace);
  args.push_back(RENUMBER_EXECUTABLE);
  args.insert(args.end(), row().traced.args.begin(), row().traced.args.end());
  const ProcessResult traced = run_process(strace, args, data_, row().traced.input);
  if (!fs::exists(trace) || fs::file_size(trace) == 0)
    GTEST_SKIP() << "strace cannot trace here (status " << traced.status
                 << "): " << traced.err;
  goal_ = folder_entries(data_);
  ASSERT_NE(goal_, ahead) << "the step renamed nothing: " << traced.err;

  CrashReplay replay(root_.path(), before);
  std::string problem;
  ASSERT_TRUE(replay.read_trace(trace, problem)) << problem;
  const FolderImage after = FolderImage::read(root_.path());
  ASSERT_EQ(replay.last().key(), after.key()) << "the replay does not end where the step did";
  const std::vector<CrashState> states = replay.crash_states();

  int failed = 0;
  for (const CrashState& state : states) {
    const std::string wrong = check(state.image);
    if (wrong.empty()) continue;
    if (++failed <= 5) ADD_FAILURE() << state.how << ":" << wrong << "\nthe state:\n"
                                     << state.image.key();
  }
  EXPECT_EQ(failed, 0) << "of " << states.size() << " states, after the "
                       << replay.steps().size() << " steps:\n"
                       << [&] {
                            std::string all;
                            for (const std::string& step : replay.steps()) all += step + "\n";
                            return all;
                          }();
}

INSTANTIATE_TEST_SUITE_P(PowerCut, CrashStates, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
