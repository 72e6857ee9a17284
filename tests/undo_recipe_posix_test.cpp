// doc/undo.md's way past a file gone for good, run as it stands: in the data
// folder, it names the record that --undo would take, whatever the folder's
// path holds and wherever the folder has been.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/end_to_end.h"
#include "support/folder_records.h"
#include "support/state_home.h"

namespace {

namespace fs = std::filesystem;

// The shell block after the guide's marker line.
std::string recipe() {
  std::ifstream guide(RENUMBER_UNDO_GUIDE);
  std::string block;
  bool marked = false;
  int fences = 0;
  for (std::string line; std::getline(guide, line);) {
    if (line.rfind("<!-- the record to remove:", 0) == 0) marked = true;
    if (!marked) continue;
    if (line == "```") {
      if (++fences == 2) break;
      continue;
    }
    if (fences == 1) block += line + '\n';
  }
  return block;
}

std::string named_by_recipe(const fs::path& folder) {
  const ProcessResult r = run_process("/bin/bash", {"-c", recipe()}, folder, "");
  EXPECT_EQ(r.err, "");
  std::string out = r.out;
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void run_in(const fs::path& folder, const std::string& answers) {
  for (const char* name : {"01.txt", "02.txt"})
    write_file(folder / name, std::string("data of ") + name);
  ASSERT_EQ(run_process(RENUMBER_EXECUTABLE, {}, folder, answers).status, 0);
}

TEST(UndoRecipe, NamesTheRecordThatUndoWouldTake) {
  ASSERT_NE(recipe(), "") << "doc/undo.md holds no marked block";
  TempFolder parent;
  // Each folder beside one whose path its own would match as a pattern.
  const char* const pairs[][2] = {{"t[1]", "t1"}, {"a.b", "axb"}, {"back\\slash", "back slash"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0]);
    const fs::path folder = parent.path() / pair[0];
    const fs::path decoy = parent.path() / pair[1];
    fs::create_directory(folder);
    fs::create_directory(decoy);
    run_in(folder, "0 0 2 0 0");
    run_in(decoy, "0 0 2 0 0");
    run_in(decoy, "0 1 2 0 0");
    EXPECT_EQ(named_by_recipe(folder), records_of(folder).back().string());
    EXPECT_EQ(named_by_recipe(decoy), records_of(decoy).back().string());
  }

  // Moved since its runs, the later of them the latest.
  const fs::path moved = parent.path() / "moved";
  fs::create_directory(parent.path() / "before");
  run_in(parent.path() / "before", "0 0 2 0 0");
  run_in(parent.path() / "before", "0 1 2 0 0");
  fs::rename(parent.path() / "before", moved);
  ASSERT_EQ(records_of(moved).size(), 2u);
  EXPECT_EQ(named_by_recipe(moved), records_of(moved).back().string());

  // A run recorded under the path's name, as before an upgrade, below a
  // newer one; once that one is gone, the older is the one.
  const fs::path upgraded = parent.path() / "upgraded";
  fs::create_directory(upgraded);
  run_in(upgraded, "0 0 2 0 0");
  const fs::path older = records_of(upgraded).back();
  fs::rename(older, as_named_by_path(older, upgraded));
  run_in(upgraded, "0 1 2 0 0");
  EXPECT_EQ(named_by_recipe(upgraded), records_of(upgraded).back().string());
  fs::remove(records_of(upgraded).back());
  EXPECT_EQ(named_by_recipe(upgraded), as_named_by_path(older, upgraded).string());
}

}  // namespace
