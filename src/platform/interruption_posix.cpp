#include "platform/interruption.h"

#include <signal.h>
#include <unistd.h>

namespace {

constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile sig_atomic_t deferring = 0;
volatile sig_atomic_t held = 0;  // the signal's number, once one came while deferred
volatile sig_atomic_t typed = 0;  // one came from a terminal's key
void (*say_last_words)() = nullptr;  // set before the handler is installed

// A terminal's keys send SIGINT and SIGQUIT from the kernel; kill(), raise()
// and sigqueue() say that a process sent them.
bool from_a_key(int number, const siginfo_t* info) {
  if (number != SIGINT && number != SIGQUIT) return false;
  if (info == nullptr) return false;
  if (info->si_code == SI_USER || info->si_code == SI_QUEUE) return false;
#ifdef SI_TKILL
  if (info->si_code == SI_TKILL) return false;
#endif
  return true;
}

void on_signal(int number, siginfo_t* info, void*) {
  if (from_a_key(number, info)) typed = 1;
  if (deferring) {
    held = number;
    return;
  }
  // Not deferred: end as by default. The signal is blocked while this
  // handler runs, so it is delivered the moment the handler returns.
  if (say_last_words != nullptr) say_last_words();
  signal(number, SIG_DFL);
  raise(number);
}

}  // namespace

void catch_interruptions(void (*last_words)()) {
  say_last_words = last_words;
  struct sigaction action {};
  action.sa_sigaction = on_signal;
  sigemptyset(&action.sa_mask);
  for (const int number : kCaught) sigaddset(&action.sa_mask, number);
  // No SA_RESTART: a write blocked when an interruption comes (a full pipe
  // whose reader has stopped reading) is cut short, so that the run can end.
  action.sa_flags = SA_SIGINFO;
  for (const int number : kCaught) {
    struct sigaction before {};
    if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(number, &action, nullptr);
  }
}

void defer_interruptions(bool defer) { deferring = defer ? 1 : 0; }

bool interruption_pending() { return held != 0; }

bool interruption_typed() { return typed != 0; }

void end_by_interruption() {
  const int number = held != 0 ? held : SIGINT;
  signal(number, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(number);
  _exit(128 + number);
}
