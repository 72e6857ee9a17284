#include "app/usage.h"

#include <string>

#include "app/usage_system.h"

#ifndef RENUMBER_VERSION
#error "the build defines RENUMBER_VERSION, from the project's version"
#endif

const char* usage_text() {
  static const std::string text =
      std::string(
          "Usage: renumber [-n] [-a]\n"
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
      "Each rename of a subtask set is shown as 'ren SOURCE TARGET'. Before a set is\n"
      "renamed, its count is checked against the folder: a file that would keep its\n"
      "name, or one that is not there, gets a warning; the renames go ahead. A run\n"
      "that ends early says what it renamed.\n"
      "\n"
      "Options:\n"
      "  -n, --dry-run  ask the same questions and show every planned rename, with\n"
      "                 the ones that would fail; rename nothing, and close with\n"
      "                 'renumber: dry run: N renames planned, M would fail; ...'.\n"
      "                 After an interrupted run, the renames it made count as done\n"
      "  -a, --auto     find MODE1 and every count in the folder and show each as\n"
      "                 the answer; only the in/out mode questions are asked. A\n"
      "                 folder whose data files do not run on from 01 without a\n"
      "                 gap is refused\n"
      "      --undo     take back the latest run in this folder not taken back yet:\n"
      "                 rename each file it renamed back to its old name, last\n"
      "                 first, shown as 'ren NEW OLD'; the next --undo takes back\n"
      "                 the run before it; with -n, show them and rename nothing\n"
      "      --history  show this folder's recorded runs, newest first: when each\n"
      "                 began, the files it renamed, its answers and how it ended;\n"
      "                 '*' marks the one the next --undo takes back\n" +
      kUsageSystemText.help_option +
      "      --version  show the version and exit\n"
      "Options may come in any order, bundled (-nh) or abbreviated (--dry). They are\n"
      "taken in order: the first -h, --help or --version decides, and so does the\n"
      "first unknown or misused option.\n"
      "\n"
      "Exit status:\n"
      "  0   every question was answered and every rename succeeded\n"
      "  1   a rename failed, or standard output could not be written\n"
      "  2   the input ended before every question was answered; the set whose\n"
      "      questions were left open was not renamed\n"
      "  3   both 1 and 2\n"
      "  4   the answers could not be read (a read error, not the end of the input),\n"
      "      whatever else happened; the set whose questions were left open was not\n"
      "      renamed\n"
      "  5   --auto found no counts: data files outside the runs, none at all, the\n"
      "      folder could not be read, or an unfinished run here that it cannot\n"
      "      finish; nothing was renamed\n"
      "  6   --undo found nothing to undo, or a record it cannot read or use (one\n"
      "      made in another folder at this path, say); nothing was renamed\n"
      "  7   another real run or --undo is working in this folder; nothing was\n"
      "      asked or renamed\n"
      "  8   the run's record could not be written while an older record of this\n"
      "      folder stands, which --undo would take for this run's; nothing was\n"
      "      renamed: make the state folder writable, or take the older runs back\n"
      "      with --undo or remove their records; or a later set could not be\n"
      "      added to the record begun: that set and the rest were not renamed\n"
      "  64  an unknown option or an argument was given; nothing was asked or\n"
      "      renamed\n" +
      kUsageSystemText.interrupted_status +
      "\n"
      "Each real run that renames something keeps a record of its answers in the\n"
      "state folder, never in the data folder; the last 20 runs of a folder are\n"
      "kept. Run again with the same answers, an interrupted run goes on where it\n"
      "stopped, and -a does the same with the answers recorded. A real run or\n"
      "--undo has the folder to itself until it ends; a dry run is never kept out.\n" +
      kUsageSystemText.state_folder;
  return text.c_str();
}

const char* version_text() { return "renumber " RENUMBER_VERSION "\n"; }
