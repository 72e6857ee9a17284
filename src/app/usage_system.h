#ifndef RENUMBER_APP_USAGE_SYSTEM_H_
#define RENUMBER_APP_USAGE_SYSTEM_H_

/// The pieces of --help that differ by system, each whole lines with their
/// line ends (or empty); usage_posix.cpp or usage_win32.cpp, chosen by the
/// build, holds them.
struct UsageSystemText {
  /// After the description: how to see the new names.
  const char* new_names;
  /// The lines of -h, --help under "Options:".
  const char* help_option;
  /// The last lines under "Exit status:": how an interrupted run ends.
  const char* interrupted_status;
  /// Where the run records are kept.
  const char* state_folder;
};

extern const UsageSystemText kUsageSystemText;

#endif  // RENUMBER_APP_USAGE_SYSTEM_H_
