/*
 * Holds the help and the version line as string literals, put together when the program is built.
 * Both functions return pointers to static storage, which the caller must not free and which stay
 * valid until the program ends.
 */
#include "dialogue/usage.h"

#ifndef RENUMBER_VERSION
#error "the build defines RENUMBER_VERSION, from the project's version"
#endif

// The neighbouring literals join into one string, so each line needs its own "\n". Print it as
// plain data, never as a printf format: the percent signs of %LOCALAPPDATA% would be read as
// conversions. The doubled backslash there prints as one. Nothing ties this text to the code that
// asks the questions or picks the exit status, so a change there needs its own edit here.
const char* usage_text() {
  return "Usage: renumber [-n]\n"
         "       renumber --undo [-n]\n"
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
         "Each rename of a subtask set is shown as 'ren SOURCE TARGET'.\n"
         "\n"
         "Options:\n"
         "  -n, --dry-run  ask the same questions and show every planned rename, with\n"
         "                 the ones that would fail; rename nothing\n"
         "      --undo     take back the last run in this folder: rename each file it\n"
         "                 renamed back to its old name, last first, shown as\n"
         "                 'ren NEW OLD'; with -n, show them and rename nothing\n"
         "  -h, --help     show this help and exit (also /? on Windows)\n"
         "      --version  show the version and exit\n"
         "\n"
         "Exit status:\n"
         "  0   every question was answered and every rename succeeded\n"
         "  1   a rename failed, or standard output could not be written\n"
         "  2   the input ended before every question was answered\n"
         "  3   both 1 and 2\n"
         "  6   --undo found nothing to undo, or a record it cannot use; nothing was\n"
         "      renamed\n"
         "  64  an unknown option or an argument was given; nothing was renamed\n"
         "Interrupted, it finishes the rename in hand, says how far it got, and ends\n"
         "by the same signal.\n"
         "\n"
         "Each real run keeps a record of its answers in the state folder\n"
         "($XDG_STATE_HOME/renumber, else ~/.local/state/renumber; on Windows\n"
         "%LOCALAPPDATA%\\renumber), never in the data folder. Run again with the same\n"
         "answers, an interrupted run goes on where it stopped.\n";
}

// RENUMBER_VERSION must expand to a quoted string, since it is joined with the literals on both
// sides: "1.2" gives "renumber 1.2" and a line end, while a bare 1.2 would not compile. The #error
// above catches only a macro that is not defined.
const char* version_text() { return "renumber " RENUMBER_VERSION "\n"; }
