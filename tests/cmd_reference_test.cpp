// Windows' own command interpreter is the reference for what a rename does:
// the tool must leave its folder exactly as `ren` leaves a twin folder.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "questions/dialogue.h"
#include "support/fake_folder.h"
#include "support/process.h"
#include "support/temp_folder.h"
#include "support/run_configs.h"

namespace {

// Runs each line through "cmd /c" in a folder of its own.
class CmdRunner : public CommandRunner {
 public:
  CmdRunner(std::filesystem::path cmd, std::filesystem::path folder)
      : cmd_(std::move(cmd)), folder_(std::move(folder)) {}

  void echo_command(const command_line&) override {}
  bool run_command(const command_line& line) override {
    std::vector<std::string> arguments{"/c"};
    std::istringstream words{std::string(line.view())};
    for (std::string word; words >> word;) arguments.push_back(word);
    run_process(cmd_, arguments, folder_, "");
    return true;
  }

 private:
  std::filesystem::path cmd_;
  std::filesystem::path folder_;
};

struct Scenario {
  const char* name;
  std::vector<std::string> files;
  const char* answers;
};

TEST(CmdReference, ToolLeavesTheFolderAsRenLeavesItsTwin) {
  const std::filesystem::path cmd = command_interpreter();
  if (cmd.empty())
    GTEST_SKIP() << "Windows' cmd.exe is the reference here; it runs in the windows test preset, "
                    "under wine";

  const Scenario scenarios[] = {
      {"subtask sets", {"subtask1_01.txt", "subtask1_02.txt", "subtask2_01.txt"}, "1 0 2 2 1"},
      {"flat set, then subtask sets", {"01.txt", "02.txt", "subtask1_01.txt"}, "0 0 2 1 1 1"},
      {"occupied target", {"subtask1_01.txt", "subtask1_02.txt", "subtask1_03.txt", ".2.in"},
       "1 0 1 3"},
      {"missing source", {"subtask1_01.txt", "subtask1_03.txt"}, "1 1 1 3"},
  };
  for (const Scenario& scenario : scenarios) {
    TempFolder tool;
    TempFolder twin;
    for (const std::string& name : scenario.files) {
      tool.write(name, "data of " + name);
      twin.write(name, "data of " + name);
    }
    run_process(RENUMBER_EXECUTABLE, {}, tool.path(), scenario.answers);

    std::istringstream in(scenario.answers);
    std::ostringstream out;
    std::ostringstream err;
    CmdRunner reference(cmd, twin.path());
    // The twin's files as the dialogue lists them; the warnings are not
    // compared here.
    FakeFolder twin_folder({scenario.files.begin(), scenario.files.end()});
    run_dialogue(DialogueStreams{in, out, err}, reference, twin_folder, AnswerSource{}, kPlainRun,
                 {});

    EXPECT_EQ(tool.entries(), twin.entries()) << scenario.name;
  }
}

}  // namespace
