#include "dialogue/usage.h"

#ifndef RENUMBER_VERSION
#error "the build defines RENUMBER_VERSION, from the project's version"
#endif

const char* usage_text() {
  return "Usage: renumber [-n] [-a]\n"
         "Renames the numbered data files of a task, in the current folder, into one\n"
         "series: first the flat set 01.txt, 02.txt, ..., then the subtask sets\n"
         "subtask1_01.txt, subtask1_02.txt, subtask2_01.txt, ... become .1.in, .2.in,\n"
         "... (or .1.out, ...). It never replaces a file.\n"
         "\n"
         "It asks, and takes the answers from standard input:\n"
         "  input MODE1 ( 0 = not subtask, 1 = subtask ) :  0 renames a flat set first\n"
         "  input mode( 0 = in, 1 = out ) :  0 gives .in names, any other number .out\n"
         "  num of data :                    how many files the flat set has\n"
         "  input no of sub tasks :          how many subtasks there are\n"
         "  1th task's data no : ...         how many files each subtask has\n"
         "Each rename of a subtask set is shown as 'ren SOURCE TARGET'. Before a set is\n"
         "renamed, its count is checked against the folder: a file that would keep its\n"
         "name, or one that is not there, gets a warning; the renames go ahead.\n"
         "\n"
         "Options:\n"
         "  -n, --dry-run  ask the same questions and show every planned rename, with\n"
         "                 the ones that would fail; rename nothing\n"
         "  -a, --auto     find every count in the folder and show it as the answer;\n"
         "                 only the mode questions are asked. A folder whose data files\n"
         "                 do not run on from 01 without a gap is refused\n"
         "  -h, --help     show this help and exit (also /? on Windows)\n"
         "      --version  show the version and exit\n"
         "\n"
         "Exit status:\n"
         "  0   every question was answered and every rename succeeded\n"
         "  1   a rename failed, or standard output could not be written\n"
         "  2   the input ended before every question was answered\n"
         "  3   both 1 and 2\n"
         "  5   --auto found no counts: data files outside the runs, none at all, or\n"
         "      the folder could not be read; nothing was renamed\n"
         "  64  an unknown option or an argument was given; nothing was renamed\n"
         "Interrupted, it finishes the rename in hand, says how far it got, and ends\n"
         "by the same signal.\n";
}

const char* version_text() { return "renumber " RENUMBER_VERSION "\n"; }
