#include "platform/interruption.h"

#include <windows.h>

#include <atomic>

namespace {

// What a console program ended by Ctrl-C or Ctrl-Break exits with.
constexpr UINT kControlCExit = 0xC000013AU;

// One word, so that the handler's thread and the run's change it in turn.
constexpr unsigned kDeferring = 1;
constexpr unsigned kHeld = 2;
constexpr unsigned kEnding = 4;  // the handler is ending the run at once
std::atomic<unsigned> state{0};
std::atomic<void (*)()> say_last_words{nullptr};

// Runs on a thread of its own, which may start well after the key was
// pressed: wine, too, raises a second event as the key is let go.
BOOL WINAPI on_control(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  unsigned now = state.load();
  for (;;) {
    if ((now & kEnding) != 0) return TRUE;
    // Once one is held the run is ending by it; a second press must not cut
    // its line short.
    if ((now & (kDeferring | kHeld)) != 0) {
      if (state.compare_exchange_weak(now, now | kHeld)) return TRUE;
    } else if (state.compare_exchange_weak(now, now | kEnding)) {
      break;
    }
  }
  if (void (*last_words)() = say_last_words.load()) last_words();
  // As the system's own handler ends a console program on Windows; wine's
  // would end it with status 0.
  ExitProcess(kControlCExit);
}

}  // namespace

void catch_interruptions(void (*last_words)()) {
  say_last_words = last_words;
  SetConsoleCtrlHandler(on_control, TRUE);
}

void defer_interruptions(bool defer) {
  unsigned now = state.load();
  for (;;) {
    // Decided before the pass began: no rename of it may be echoed, nor made.
    if ((now & kEnding) != 0) Sleep(INFINITE);
    const unsigned next = defer ? now | kDeferring : now & ~kDeferring;
    if (state.compare_exchange_weak(now, next)) return;
  }
}

bool interruption_pending() { return (state.load() & kHeld) != 0; }

bool interruption_typed() { return false; }

void end_by_interruption() { ExitProcess(kControlCExit); }
