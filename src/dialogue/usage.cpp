#include "dialogue/usage.h"

#ifndef RENUMBER_VERSION
#error "the build defines RENUMBER_VERSION, from the project's version"
#endif

const char* usage_text() {
  return "Usage: renumber [-n]\n"
         "Renames the numbered data files of a task, in the current folder, into one\n"
         "series: first the flat set 01.txt, 02.txt, ..., then the subtask sets\n"
         "subtask1_01.txt, subtask1_02.txt, subtask2_01.txt, ... become .1.in, .2.in,\n"
         "... (or .1.out, ...). It never replaces a file. The new names begin with a\n"
         "dot: 'ls -A' shows them.\n"
         "\n"
         "It asks, and takes the answers from standard input:\n"
         "  input MODE1 ( 0 = not subtask, 1 = subtask ) :  0 renames a flat set first;\n"
         "                                   any other number, subtask sets only\n"
         "  input mode( 0 = in, 1 = out ) :  0 gives .in names, any other number .out\n"
         "  num of data :                    how many files the flat set has\n"
         "  input no of sub tasks :          how many subtasks there are; 0 ends the run\n"
         "  1th task's data no : ...         how many files each subtask has\n"
         "Each rename of a subtask set is shown as 'ren SOURCE TARGET'. A run that ends\n"
         "early says what it renamed.\n"
         "\n"
         "Options:\n"
         "  -n, --dry-run  ask the same questions and show every planned rename, with\n"
         "                 the ones that would fail; rename nothing, and close with\n"
         "                 'renumber: dry run: N renames planned, M would fail; ...'\n"
         "  -h, --help     show this help and exit (also /? on Windows)\n"
         "      --version  show the version and exit\n"
         "Options may come in any order, bundled (-nh) or abbreviated (--dry).\n"
         "\n"
         "Exit status:\n"
         "  0   every question was answered and every rename succeeded\n"
         "  1   a rename failed, or standard output could not be written\n"
         "  2   the input ended before every question was answered\n"
         "  3   both 1 and 2\n"
         "  4   the answers could not be read (a read error, not the end of the input);\n"
         "      the set whose questions were left open was not renamed\n"
         "  64  an unknown option or an argument was given; nothing was renamed\n"
         "  128+N  ended by signal N (130 after Ctrl-C): interrupted while renaming, it\n"
         "      finishes the rename in hand, says how far it got, and ends by the same\n"
         "      signal; at a prompt it ends at once, saying what it renamed, if anything\n";
}

const char* version_text() { return "renumber " RENUMBER_VERSION "\n"; }
