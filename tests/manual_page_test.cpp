// The manual page must tell what the real executable does: the options and
// exit statuses of its --help, its prompts and its version; it and README
// describe each option of the table, and count the kept runs as the tool
// keeps them.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "record/record_names.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace {

using Names = std::set<std::string>;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool all_digits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The words of `text` that name an option: "-n", "--dry-run".
Names options_in(const std::string& text) {
  Names options;
  std::string word;
  std::istringstream words(text);
  while (words >> word) {
    while (!word.empty() && (word.back() == ',' || word.back() == '|')) word.pop_back();
    if (word.size() > 1 && word[0] == '-') options.insert(word);
  }
  return options;
}

// --help: the option names that start the lines under "Options:", and the
// numbers that start the items of "Exit status: 0 ..., 1 ..., ...", a
// paragraph of its own.
struct Help {
  Names options;
  Names statuses;
};

Help parse_help(const std::string& text) {
  Help help;
  std::string section;
  std::string statuses;
  for (const std::string& line : lines_of(text)) {
    if (line.empty()) {
      section.clear();
    } else if (section.empty()) {
      section = line.substr(0, line.find(':') + 1);
      if (section == "Exit status:") statuses = line.substr(section.size());
    } else if (section == "Options:" && trimmed(line)[0] == '-') {
      const std::string item = trimmed(line);
      const Names names = options_in(item.substr(0, item.find("  ")));
      help.options.insert(names.begin(), names.end());
    } else if (section == "Exit status:") {
      statuses += " " + line;
    }
  }
  for (std::size_t start = 0; start < statuses.size();) {
    const std::size_t comma = statuses.find(", ", start);
    const std::string item = trimmed(statuses.substr(start, comma - start));
    const std::string number = item.substr(0, item.find(' '));
    if (all_digits(number)) help.statuses.insert(number);
    start = comma == std::string::npos ? statuses.size() : comma + 2;
  }
  return help;
}

// The text of a roff line: its macro dropped, its arguments joined as the
// font-alternating macros join them, its escapes resolved.
std::string roff_text(const std::string& line) {
  std::string rest = line;
  bool joined = false;
  if (!rest.empty() && rest[0] == '.') {
    const auto blank = rest.find(' ');
    const std::string macro = rest.substr(1, blank == std::string::npos ? rest.size() : blank - 1);
    joined = macro.size() == 2 && macro != "SH" && macro != "SS" && macro != "TH";
    rest = blank == std::string::npos ? "" : rest.substr(blank + 1);
  }
  std::string text;
  bool quoted = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted && joined) {
      // between the arguments of .BR and its kin: no space
    } else if (c == '\\' && i + 1 < rest.size()) {
      const char e = rest[++i];
      if (e == '-' || e == '\\') {
        text += e;
      } else if (e == 'e') {
        text += '\\';
      } else if (e == 'f' && i + 1 < rest.size()) {
        ++i;  // \fB, \fR, ...: fonts do not show in the text
      } else if (e == '(' && i + 2 < rest.size()) {
        i += 2;  // \(lq, \(rq: quotation marks
        text += '"';
      }
    } else {
      text += c;
    }
  }
  return text;
}

// The manual page: for each section, the tags of its .TP items, as text.
std::map<std::string, std::vector<std::string>> tags_by_section(const std::string& page) {
  std::map<std::string, std::vector<std::string>> tags;
  std::string section;
  bool tag_next = false;
  for (const std::string& line : lines_of(page)) {
    if (line.rfind(".SH ", 0) == 0) {
      section = roff_text(line);
    } else if (line == ".TP") {
      tag_next = true;
    } else if (tag_next) {
      tags[section].push_back(roff_text(line));
      tag_next = false;
    }
  }
  return tags;
}

class ManualPage : public ::testing::Test {
 protected:
  void SetUp() override {
    page = read_file(RENUMBER_MANUAL_PAGE);
    ASSERT_FALSE(page.empty()) << "cannot read " << RENUMBER_MANUAL_PAGE;
    tags = tags_by_section(page);
  }
  ProcessResult run(const std::vector<std::string>& arguments, const std::string& input) {
    return run_process(RENUMBER_EXECUTABLE, arguments, folder.path(), input);
  }

  TempFolder folder;
  std::string page;
  std::map<std::string, std::vector<std::string>> tags;
};

TEST_F(ManualPage, NamesTheOptionsAndExitStatusesOfHelp) {
  const ProcessResult r = run({"--help"}, "");
  ASSERT_EQ(r.status, 0) << r.err;
  const Help help = parse_help(r.out);
  ASSERT_FALSE(help.options.empty()) << r.out;
  ASSERT_FALSE(help.statuses.empty()) << r.out;

  Names options;
  for (const std::string& tag : tags["OPTIONS"]) {
    const Names names = options_in(tag);
    options.insert(names.begin(), names.end());
  }
  Names statuses;
  for (const std::string& tag : tags["EXIT STATUS"])
    if (all_digits(tag)) statuses.insert(tag);
  EXPECT_EQ(options, help.options);
  EXPECT_EQ(statuses, help.statuses);
}

TEST_F(ManualPage, ListsEveryPromptTheToolShows) {
  // A flat set and one subtask, all of no files: every prompt, no rename.
  const ProcessResult r = run({}, "0 0 0 0 1 0\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string questions;
  for (const std::string& tag : tags["DESCRIPTION"]) questions += tag + "\n";

  const std::string mark = " : ";
  std::size_t prompts = 0;
  for (std::size_t start = 0, end; (end = r.out.find(mark, start)) != std::string::npos;
       start = end + mark.size(), ++prompts) {
    const std::string prompt = r.out.substr(start, end - start) + " :";
    EXPECT_NE(questions.find(prompt), std::string::npos) << prompt;
  }
  EXPECT_EQ(prompts, 6u) << r.out;
}

TEST_F(ManualPage, CarriesTheVersionOfTheTool) {
  const ProcessResult r = run({"--version"}, "");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string version = trimmed(lines_of(r.out).at(0));
  const std::string title = lines_of(page.substr(page.find("\n.TH ") + 1)).at(0);
  EXPECT_NE(roff_text(title).find(version), std::string::npos) << title;
}

// The names of each option of the table: {"-n", "--dry-run"}, {"--undo"}.
std::set<Names> options_of_the_table() {
  std::set<Names> options;
  for (const OptionDescription& described : kOptionTable) {
    Names names{std::string("--") + described.name};
    if (described.short_name != 0) names.insert(std::string("-") + described.short_name);
    options.insert(names);
  }
  return options;
}

// README's table of options: the names in the first cell of each row.
std::set<Names> readme_options(const std::string& readme) {
  std::set<Names> options;
  bool in_section = false;
  for (std::string line : lines_of(readme)) {
    if (line.rfind("## ", 0) == 0) in_section = line == "## Options";
    if (!in_section || line.rfind("| `", 0) != 0) continue;
    const std::string cell = line.substr(2, line.find(" |", 2) - 2);
    std::string words;
    for (const char c : cell)
      if (c != '`') words += c;
    options.insert(options_in(words));
  }
  return options;
}

TEST_F(ManualPage, AndReadmeDescribeEachOptionOfTheTable) {
  const std::set<Names> table = options_of_the_table();
  std::set<Names> described;
  for (const std::string& tag : tags["OPTIONS"]) described.insert(options_in(tag));
  EXPECT_EQ(described, table);

  const std::string readme = read_file(RENUMBER_SOURCE_DIR "/README.md");
  ASSERT_FALSE(readme.empty());
  EXPECT_EQ(readme_options(readme), table);
}

// "The last 20 runs", wherever a page says how many runs are kept, is the
// number the tool keeps; the manual page and doc/undo.md say it.
TEST_F(ManualPage, AndTheDocumentsCountTheKeptRunsAsTheToolKeepsThem) {
  std::string manual_text;
  for (const std::string& line : lines_of(page)) manual_text += roff_text(line) + " ";
  const struct {
    std::string name, text;
    bool says_it;
  } documents[] = {
      {"renumber.1", manual_text, true},
      {"README.md", read_file(RENUMBER_SOURCE_DIR "/README.md"), false},
      {"doc/undo.md", read_file(RENUMBER_SOURCE_DIR "/doc/undo.md"), true},
      {"doc/running.md", read_file(RENUMBER_SOURCE_DIR "/doc/running.md"), false},
  };
  const std::regex kept("last\\s+(\\d+)\\s+runs");
  for (const auto& document : documents) {
    ASSERT_FALSE(document.text.empty()) << document.name;
    std::size_t said = 0;
    for (std::sregex_iterator it(document.text.begin(), document.text.end(), kept), end;
         it != end; ++it, ++said)
      EXPECT_EQ((*it)[1].str(), std::to_string(kKeptRecords)) << document.name;
    if (document.says_it) {
      EXPECT_GT(said, 0u) << document.name;
    }
  }
}

}  // namespace
