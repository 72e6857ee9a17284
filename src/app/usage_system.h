#ifndef RENUMBER_APP_USAGE_SYSTEM_H_
#define RENUMBER_APP_USAGE_SYSTEM_H_

/// The pieces of --help that differ by system; usage_posix.cpp or
/// usage_win32.cpp, chosen by the build, holds them.
struct UsageSystemText {
  /// After the description, whole lines (or none): how to see the new names.
  const char* new_names;
  /// What follows the help line of -h, --help.
  const char* help_also;
  /// The last of the exit statuses, how an interrupted run ends, with a
  /// full stop.
  const char* interrupted_status;
  /// Where the run records are kept, with a full stop.
  const char* state_folder;
  /// Where the whole story is told, whole lines.
  const char* documentation;
};

extern const UsageSystemText kUsageSystemText;

#endif  // RENUMBER_APP_USAGE_SYSTEM_H_
