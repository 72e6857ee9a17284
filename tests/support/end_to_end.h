#ifndef RENUMBER_TESTS_SUPPORT_END_TO_END_H_
#define RENUMBER_TESTS_SUPPORT_END_TO_END_H_

// What the end-to-end tests share: the prompts, a folder of data files, and
// running the real executable in it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/prompts.h"
#include "support/temp_folder.h"

using Entries = std::map<std::string, std::string>;

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Standard error, line by line; a pattern ending in ": *" stands for that
// text followed by the system's own reason, which differs between systems.
inline void expect_errors(const std::string& err, const std::vector<std::string>& patterns) {
  const std::vector<std::string> lines = lines_of(err);
  ASSERT_EQ(lines.size(), patterns.size()) << err;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& pattern = patterns[i];
    if (pattern.size() >= 3 && pattern.compare(pattern.size() - 3, 3, ": *") == 0) {
      const std::string prefix = pattern.substr(0, pattern.size() - 1);
      EXPECT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
      EXPECT_GT(lines[i].size(), prefix.size()) << lines[i];
    } else {
      EXPECT_EQ(lines[i], pattern);
    }
  }
}

class EndToEnd : public ::testing::Test {
 protected:
  ProcessResult run(const std::string& input, const std::vector<std::string>& arguments = {}) {
    return run_process(RENUMBER_EXECUTABLE, arguments, folder.path(), input);
  }
  // Data files whose contents name them, so that a mix-up shows.
  void make(std::initializer_list<const char*> names) {
    for (const char* name : names) folder.write(name, std::string("data of ") + name);
  }

  TempFolder folder;
};

#endif  // RENUMBER_TESTS_SUPPORT_END_TO_END_H_
