#ifndef RENUMBER_TESTS_SUPPORT_RUN_CONFIGS_H_
#define RENUMBER_TESTS_SUPPORT_RUN_CONFIGS_H_

#include "renaming/run_config.h"

/// A run given no options.
inline const RunConfig kPlainRun{false, FlatEcho::quiet, false};
/// A run given --verbose: the flat set's lines echoed too.
inline const RunConfig kVerboseRun{false, FlatEcho::shown, false};

#endif  // RENUMBER_TESTS_SUPPORT_RUN_CONFIGS_H_
