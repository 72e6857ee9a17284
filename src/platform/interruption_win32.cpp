#include "platform/interruption.h"

#include <windows.h>

#include <atomic>

#include "platform/interruption_line.h"

namespace {

// What a console program ended by Ctrl-C or Ctrl-Break exits with.
constexpr UINT kControlCExit = 0xC000013AU;

std::atomic<bool> deferring{false};
std::atomic<bool> held{false};

// Runs on a thread of its own, which may start well after the key was
// pressed: wine, too, raises a second event as the key is let go.
BOOL WINAPI on_control(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  // Once one is held the run is ending by it; a second press must not cut
  // its line short.
  if (deferring || held) {
    held = true;
    return TRUE;
  }
  write_interruption_line();
  // As the system's own handler ends a console program on Windows; wine's
  // would end it with status 0.
  ExitProcess(kControlCExit);
}

}  // namespace

void catch_interruptions() { SetConsoleCtrlHandler(on_control, TRUE); }

void defer_interruptions(bool defer) { deferring = defer; }

bool interruption_pending() { return held; }

void end_by_interruption() { ExitProcess(kControlCExit); }
