/*
 * Composes the texts of --help and --version. usage_text() joins fixed prose with the option
 * table, the exit status constants and the wording in kUsageSystemText, so the options and numbers
 * shown follow shared definitions. Option help keeps its own line breaks and is only indented,
 * while the paragraphs on statuses and kept records are folded to a fixed width.
 */
#include "app/usage.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

#include "app/exit_status.h"
#include "app/option_table.h"
#include "app/usage_system.h"
#include "record/record_names.h"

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
  // The widths are two blanks, "-n, ", the two dashes, the longest name and a gap of two. If
  // dry-run, with 7 characters, were the longest, the help would start after 17 columns.
  const std::string indent(2 + 4 + 2 + longest + 2, ' ');
  std::string lines;
  for (const OptionDescription& described : kOptionTable) {
    std::string line = described.short_name != 0
                           ? std::string("  -") + described.short_name + ", --"
                           : std::string("      --");
    line += described.name;
    // This only pads: the indent exceeds the longest name's line by the gap of two, so no name is
    // cut.
    line.resize(indent.size(), ' ');
    std::string help = described.help;
    if (described.action == Options::Action::help) help += kUsageSystemText.help_also;
    for (const char c : help) line += c == '\n' ? "\n" + indent : std::string(1, c);
    lines += line + "\n";
  }
  return lines;
}

// `text` folded at its blanks into lines of at most 79 columns, each ended.
std::string folded(const std::string& text) {
  std::string lines;
  std::string line;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    // The 1 is the blank before the word: 70 columns and a word of 8 make 79 and stay together,
    // while a word of 9 starts a new line. Testing for an empty line first lets a word longer than
    // 79 stand uncut, with no blank line before it.
    if (!line.empty() && line.size() + 1 + word.size() > 79) {
      lines += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  // The last line has not been ended yet; text without words gives a lone line end.
  return lines + line + "\n";
}

// The exit statuses in short, each number the one the tool exits with.
std::string exit_statuses() {
  const auto status = [](int number) { return std::to_string(number); };
  return folded(
      "Exit status: 0 all done, " + status(kStatusFailed) + " a rename failed, " +
      status(kStatusInputEnded) + " the input ended early, " +
      status(kStatusFailed | kStatusInputEnded) + " both " + status(kStatusFailed) + " and " +
      status(kStatusInputEnded) + ", " + status(kStatusUnreadable) +
      " the answers could not be read, " + status(kStatusNoCounts) + " --auto found no counts, " +
      status(kStatusCannotUndo) + " nothing to undo, " + status(kStatusBusy) +
      " the folder is busy, " + status(kStatusNoRecord) + " the record could not be written, " +
      status(kStatusUsage) + " a misused option or an argument, " +
      kUsageSystemText.interrupted_status);
}

}  // namespace

const char* usage_text() {
  // Built at the first call and kept until the program exits, so the returned pointer stays valid
  // for the caller. The first literal is wrapped in std::string because two character pointers
  // cannot be added.
  static const std::string text =
      std::string(
          "Usage: renumber [-n] [-a] [-v]\n"
          "       renumber --undo [-n]\n"
          "       renumber --history\n"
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
      option_lines() + "\n" + exit_statuses() + "\n" +
      folded("The last " + std::to_string(kKeptRecords) +
             " runs of each folder are kept for --undo in " + kUsageSystemText.state_folder) +
      kUsageSystemText.documentation;
  return text.c_str();
}

// Adjacent literals join at compile time, so RENUMBER_VERSION has to be a string literal.
const char* version_text() { return "renumber " RENUMBER_VERSION "\n"; }
