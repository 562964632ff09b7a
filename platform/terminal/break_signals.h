// Ctrl-C, and the signals that end a program from outside (SIGTERM, SIGHUP,
// SIGQUIT), turned into the DOS Ctrl-Break: the handler only sets a flag and
// wakes a sleeping key wait through a pipe, both async-signal-safe, so the
// program ends at its next screen output or key wait and cleans up there.
// The signals of a full-screen program are caught the same way: a resize
// (SIGWINCH), a stop request (Ctrl-Z or SIGTSTP from outside) and the
// continue after a stop (SIGCONT) each set a flag that the console takes
// at its next output or key wait.
// Signal handlers are process-wide: one BreakSignals at a time.
#pragma once

#include <signal.h>

#include <array>

namespace pickmate {

class BreakSignals {
 public:
  BreakSignals();
  ~BreakSignals();
  BreakSignals(const BreakSignals&) = delete;
  BreakSignals& operator=(const BreakSignals&) = delete;

  bool raised() const;
  // The signal that was raised first; 0 when none was.
  int signalNumber() const;
  // Becomes readable when a signal arrives; poll it beside the keyboard.
  int wakeDescriptor() const;
  // Empties the wake pipe so the next wait sleeps again; the flag stays.
  void drainWake() const;

  // Each true once per arrival of its signal (or several arrivals before the look).
  bool takeResize() const;
  bool takeStopRequest() const;
  bool takeContinue() const;
  bool terminalSignalWaiting() const;
  // Stops the whole program now, as the default action of SIGTSTP would,
  // and returns when it is continued.
  void stopProgram() const;

 private:
  static constexpr std::array<int, 4> handled = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  static constexpr std::array<int, 3> followed = {SIGWINCH, SIGTSTP, SIGCONT};
  std::array<struct sigaction, handled.size()> previous_{};
  std::array<struct sigaction, followed.size()> previousFollowed_{};
  struct sigaction previousPipe_{};
};

}  // namespace pickmate
