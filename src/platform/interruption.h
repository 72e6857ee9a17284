#ifndef RENUMBER_PLATFORM_INTERRUPTION_H_
#define RENUMBER_PLATFORM_INTERRUPTION_H_

/// Catches, for the rest of the run, what ends a run from the console:
/// SIGINT, SIGTERM, SIGHUP and SIGQUIT, or Ctrl-C and Ctrl-Break on Windows.
/// A signal that the run was started to ignore stays ignored. One that comes
/// while interruptions are deferred is held, and interruption_pending() says
/// so (on POSIX systems a write blocked when it came then fails with EINTR);
/// any other ends the run at once, as it would have by default, after
/// calling `last_words` (if not null), which must be safe in a signal
/// handler. On Windows one that comes after one was held is held as well.
void catch_interruptions(void (*last_words)());

/// Defers interruptions from now on, or no longer. Deferral never ends one
/// that is already held. On Windows, where one is caught on a thread of its
/// own, one that was already ending the run at once ends it first.
void defer_interruptions(bool defer);

/// Whether an interruption came while deferred.
bool interruption_pending();

/// Whether an interruption that came, held or ending the run, was typed at
/// a terminal (Ctrl-C, Ctrl-\), not sent by a process: the terminal echoed
/// it where its cursor stood ("^C") and may have dropped output still on its
/// way, so where the cursor stands is not known. Safe in a signal handler.
/// Always false on Windows, whose console echoes nothing for Ctrl-C.
bool interruption_typed();

/// Ends the process as the held interruption would have: by the same signal,
/// so that a shell sees 128 + its number.
[[noreturn]] void end_by_interruption();

#endif  // RENUMBER_PLATFORM_INTERRUPTION_H_
