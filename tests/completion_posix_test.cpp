// The completion scripts of bash, zsh and fish offer the options of the one
// table, and --undo and --history only with those that go with them.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "support/end_to_end.h"

namespace {

namespace fs = std::filesystem;

using Names = std::set<std::string>;

const fs::path kScripts = fs::path(RENUMBER_SOURCE_DIR) / "completion";

// Every name of every option of the table, "--dry-run" and "-n" alike, but
// those that `leave_out` names.
Names table_names(const Names& leave_out = {}) {
  Names names;
  for (const OptionDescription& described : kOptionTable) {
    const std::string long_form = std::string("--") + described.name;
    if (leave_out.count(long_form) == 0) names.insert(long_form);
    if (described.short_name == 0) continue;
    const std::string short_form = std::string("-") + described.short_name;
    if (leave_out.count(short_form) == 0) names.insert(short_form);
  }
  return names;
}

// The names among `names` that start with `start`.
Names starting(const Names& names, const std::string& start) {
  Names result;
  for (const std::string& name : names)
    if (name.rfind(start, 0) == 0) result.insert(name);
  return result;
}

// The first word of each line of `out`: fish puts a description after a tab.
Names offered(const std::string& out) {
  Names words;
  for (const std::string& line : lines_of(out))
    if (!line.empty()) words.insert(line.substr(0, line.find('\t')));
  return words;
}

// Where `program` is on PATH; empty where it is not.
std::string found(const char* program) {
  const ProcessResult r = run_process("/bin/sh", {"-c", std::string("command -v ") + program}, ".", "");
  const std::vector<std::string> lines = lines_of(r.out);
  return r.status == 0 && !lines.empty() ? lines[0] : "";
}

// Typed so far, and what is offered for its last word.
struct Typed {
  std::vector<std::string> words;
  Names expected;
};

std::vector<Typed> typed_lines() {
  const Names after_undo = table_names({"--auto", "-a", "--history"});
  const Names after_auto = table_names({"--undo", "--history"});
  const Names after_run = table_names({"--history"});
  return {
      {{"renumber", "-"}, table_names()},
      {{"renumber", "--"}, starting(table_names(), "--")},
      {{"renumber", "--ver"}, {"--verbose", "--version"}},
      {{"renumber", "--d"}, {"--dry-run"}},
      {{"renumber", "--undo", "-"}, after_undo},
      {{"renumber", "-v", "--undo", "--d"}, {"--dry-run"}},
      {{"renumber", "-a", "--u"}, {}},
      {{"renumber", "--h"}, {"--help", "--history"}},
      {{"renumber", "--history", "-"}, {"--history", "--help", "-h", "--version"}},
      {{"renumber", "-n", "--h"}, {"--help"}},
      {{"renumber", "--undo", "--h"}, {"--help"}},
      // --undo and -a abbreviated or bundled as the options take them.
      {{"renumber", "--u", "-"}, after_undo},
      {{"renumber", "--und", "-"}, after_undo},
      {{"renumber", "--a", "-"}, after_auto},
      {{"renumber", "-na", "-"}, after_auto},
      {{"renumber", "-vn", "-"}, after_run},
  };
}

TEST(Completion, BashOffersTheOptionsOfTheTable) {
  for (const Typed& typed : typed_lines()) {
    std::vector<std::string> arguments{RENUMBER_SOURCE_DIR "/tests/support/complete_in_bash.sh",
                                       (kScripts / "renumber.bash").string()};
    arguments.insert(arguments.end(), typed.words.begin(), typed.words.end());
    const ProcessResult r = run_process("/bin/bash", arguments, ".", "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(offered(r.out), typed.expected) << typed.words.back();
  }
}

TEST(Completion, FishOffersTheOptionsOfTheTable) {
  const std::string fish = found("fish");
  if (fish.empty()) GTEST_SKIP() << "fish is not installed; on Debian or Ubuntu: sudo apt-get install fish";
  for (const Typed& typed : typed_lines()) {
    std::string line;
    for (const std::string& word : typed.words) line += (line.empty() ? "" : " ") + word;
    // fish offers the long forms for "-" too, as it lists what fits.
    const std::string command = "source '" + (kScripts / "renumber.fish").string() +
                                "'; complete -C '" + line + "'";
    const ProcessResult r = run_process(fish, {"--no-config", "-c", command}, ".", "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(offered(r.out), typed.expected) << line;
  }
}

// zsh's completion script names each option as {-n,--dry-run}'[...]' or, where
// it has no short form, as --undo[...] after its exclusions.
TEST(Completion, ZshDescribesTheOptionsOfTheTable) {
  const std::string script = read_file(kScripts / "_renumber");
  ASSERT_FALSE(script.empty());
  const std::regex pair("\\{-([a-z]),--([a-z-]+)\\}"), alone("[')]--([a-z-]+)\\[");
  std::set<Names> described;
  for (std::sregex_iterator it(script.begin(), script.end(), pair), end; it != end; ++it)
    described.insert({"-" + (*it)[1].str(), "--" + (*it)[2].str()});
  for (std::sregex_iterator it(script.begin(), script.end(), alone), end; it != end; ++it)
    described.insert({"--" + (*it)[1].str()});
  std::set<Names> table;
  for (const OptionDescription& described_option : kOptionTable) {
    Names names{std::string("--") + described_option.name};
    if (described_option.short_name != 0)
      names.insert(std::string("-") + described_option.short_name);
    table.insert(names);
  }
  EXPECT_EQ(described, table);
  const std::string zsh = found("zsh");
  if (zsh.empty())
    GTEST_SKIP() << "zsh is not installed to read the script; on Debian or Ubuntu: sudo apt-get install zsh";
  const ProcessResult r = run_process(zsh, {"-n", (kScripts / "_renumber").string()}, ".", "");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
