#include "app/usage.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/option_table.h"
#include "app/usage_system.h"
#include "record/record_history.h"

#ifndef RENUMBER_VERSION
#error "the build defines RENUMBER_VERSION, from the project's version"
#endif

namespace {

// The lines under "Options:", one option after another, as in the table:
// "  -n, --dry-run  " and its help, each further line of it indented as far.
std::string option_lines() {
  std::size_t longest = 0;
  for (const OptionDescription& described : kOptionTable)
    longest = std::max(longest, std::strlen(described.name));
  const std::string indent(2 + 4 + 2 + longest + 2, ' ');
  std::string lines;
  for (const OptionDescription& described : kOptionTable) {
    std::string line = described.short_name != 0
                           ? std::string("  -") + described.short_name + ", --"
                           : std::string("      --");
    line += described.name;
    line.resize(indent.size(), ' ');
    std::string help = described.help;
    if (described.action == Options::Action::help) help += kUsageSystemText.help_also;
    for (const char c : help) line += c == '\n' ? "\n" + indent : std::string(1, c);
    lines += line + "\n";
  }
  return lines;
}

}  // namespace

const char* usage_text() {
  static const std::string text =
      std::string(
          "Usage: renumber [-n] [-a] [-v]\n"
          "       renumber --undo [-n]\n"
          "Renames the numbered data files of a task, in the current folder, into one\n"
          "series: first the flat set 01.txt, 02.txt, ..., then the subtask sets\n"
          "subtask1_01.txt, subtask1_02.txt, subtask2_01.txt, ... become .1.in, .2.in,\n"
          "... (or .1.out, ...). It never replaces a file.\n") +
      kUsageSystemText.new_names +
      "\n"
      "It asks, and takes the answers from standard input:\n"
      "  input MODE1 ( 0 = not subtask, 1 = subtask ) :  0 renames a flat set first;\n"
      "                                   any other number, subtask sets only\n"
      "  input mode( 0 = in, 1 = out ) :  0 gives .in names, any other number .out\n"
      "  num of data :                    how many files the flat set has\n"
      "  input no of sub tasks :          how many subtasks there are; 0 ends the run\n"
      "  1th task's data no : ...         how many files each subtask has\n"
      "Each rename of a subtask set is shown as 'ren SOURCE TARGET'; a count that\n"
      "disagrees with the folder gets a warning.\n"
      "\n"
      "Options:\n" +
      option_lines() +
      "\n"
      "Exit status: 0 all done, 1 a rename failed, 2 the input ended early, 3 both\n"
      "1 and 2, 4 the answers could not be read, 5 --auto found no counts, 6 nothing\n"
      "to undo, 7 the folder is busy, 8 the record could not be written, 64 a\n"
      "misused option or an argument, " +
      kUsageSystemText.interrupted_status +
      "\n"
      "The last " + std::to_string(kKeptRecords) + " runs of each folder are kept for --undo in\n" +
      kUsageSystemText.state_folder + kUsageSystemText.documentation;
  return text.c_str();
}

const char* version_text() { return "renumber " RENUMBER_VERSION "\n"; }
