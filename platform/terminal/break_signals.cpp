#include "break_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace pickmate {

namespace {

volatile std::sig_atomic_t breakRaised = 0;
volatile std::sig_atomic_t resized = 0, stopRequested = 0, continued = 0;
int wakePipe[2] = {-1, -1};

void wakeTheWait() {
  if (wakePipe[1] >= 0) {
    char byte = 1;
    // A full pipe already wakes the wait; nothing else to do.
    [[maybe_unused]] ssize_t ignored = write(wakePipe[1], &byte, 1);
  }
}

extern "C" void onBreakSignal(int signal) {
  int savedErrno = errno;
  if (breakRaised == 0) breakRaised = signal;
  wakeTheWait();
  errno = savedErrno;
}

extern "C" void onTerminalSignal(int number) {
  int savedErrno = errno;
  if (number == SIGWINCH) resized = 1;
  if (number == SIGTSTP) stopRequested = 1;
  if (number == SIGCONT) continued = 1;
  wakeTheWait();
  errno = savedErrno;
}

bool take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

void openWakePipe() {
  if (pipe(wakePipe) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
    return;
  }
  for (int end : wakePipe) {
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    fcntl(end, F_SETFD, FD_CLOEXEC);
  }
}

}  // namespace

BreakSignals::BreakSignals() {
  breakRaised = 0;
  openWakePipe();
  struct sigaction action{};
  action.sa_handler = onBreakSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked wait must come back and look at the flag
  for (std::size_t i = 0; i < handled.size(); ++i) sigaction(handled[i], &action, &previous_[i]);
  resized = 0;
  stopRequested = 0;
  continued = 0;
  struct sigaction follow{};
  follow.sa_handler = onTerminalSignal;
  sigemptyset(&follow.sa_mask);
  // These come at any time (a resize while a file is written), so system
  // calls go on after them; the key wait's poll is woken through the pipe.
  follow.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < followed.size(); ++i) sigaction(followed[i], &follow, &previousFollowed_[i]);
  // A reader that went away must not kill the program with SIGPIPE: the output just has nowhere to go.
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previousPipe_);
}

BreakSignals::~BreakSignals() {
  for (std::size_t i = 0; i < handled.size(); ++i) sigaction(handled[i], &previous_[i], nullptr);
  for (std::size_t i = 0; i < followed.size(); ++i) sigaction(followed[i], &previousFollowed_[i], nullptr);
  sigaction(SIGPIPE, &previousPipe_, nullptr);
  for (int& end : wakePipe) {
    if (end >= 0) close(end);
    end = -1;
  }
}

bool BreakSignals::raised() const { return breakRaised != 0; }

int BreakSignals::signalNumber() const { return breakRaised; }

int BreakSignals::wakeDescriptor() const { return wakePipe[0]; }

bool BreakSignals::takeResize() const { return take(resized); }
bool BreakSignals::takeStopRequest() const { return take(stopRequested); }
bool BreakSignals::takeContinue() const { return take(continued); }
bool BreakSignals::terminalSignalWaiting() const { return resized || stopRequested || continued; }

// SIGSTOP, not SIGTSTP at its default action: the kernel discards a default
// SIGTSTP in a process group without a parent in the session (a program
// started straight on a terminal by a session manager), and SIGSTOP stops
// every program alike. The shell sees the program stopped either way.
void BreakSignals::stopProgram() const { raise(SIGSTOP); }

void BreakSignals::drainWake() const {
  char bytes[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace pickmate
