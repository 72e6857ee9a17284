#include "platform/interruption.h"

#include <windows.h>

#include <atomic>

#include "platform/interruption_line.h"

namespace {

// What a console program ended by Ctrl-C or Ctrl-Break exits with.
constexpr UINT kControlCExit = 0xC000013AU;

std::atomic<bool> deferring{false};
std::atomic<bool> held{false};

// Runs on a thread of its own. Returning FALSE lets the system's default
// handler end the process at once.
BOOL WINAPI on_control(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (!deferring) {
    write_interruption_line();
    return FALSE;
  }
  held = true;
  return TRUE;
}

}  // namespace

void catch_interruptions() { SetConsoleCtrlHandler(on_control, TRUE); }

void defer_interruptions(bool defer) { deferring = defer; }

bool interruption_pending() { return held; }

void end_by_interruption() { ExitProcess(kControlCExit); }
