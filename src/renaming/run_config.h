#ifndef RENUMBER_RENAMING_RUN_CONFIG_H_
#define RENUMBER_RENAMING_RUN_CONFIG_H_

/// Whether the flat set's lines are echoed before they run, as the subtask
/// sets' always are. A real run echoes them only where asked for: scripts
/// that read the echoed lines know them as the subtask sets' alone.
enum class FlatEcho { quiet, shown };

/// What a run's layers read of its options, made once per process from them
/// (app/options.h) and handed down by const reference.
struct RunConfig {
  /// The renames are echoed, none made; the record is only read (--dry-run).
  bool dry_run;
  /// Whether the flat set's renames are echoed: with --verbose, and always
  /// in a dry run, which shows every rename it plans.
  FlatEcho flat_echo;
  /// The counts are found in the folder (--auto).
  bool auto_answers;
};

#endif  // RENUMBER_RENAMING_RUN_CONFIG_H_
