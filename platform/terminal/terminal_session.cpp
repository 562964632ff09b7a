#include "terminal_session.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

namespace pickmate {

TerminalSession::TerminalSession(int input, int output, ControlC controlC)
    : input_(input), output_(output), keyboard_(input, controlC), decoder_(controlC) {}

bool TerminalSession::outputIsTerminal() const { return isatty(output_) != 0; }

std::optional<TerminalSize> TerminalSession::size() const { return terminalSize(output_); }

void TerminalSession::write(const std::string& bytes) {
  std::string_view left = bytes;
  while (!left.empty()) {
    ssize_t written = ::write(output_, left.data(), left.size());
    if (written > 0) {
      left.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      pollfd writable{output_, POLLOUT, 0};
      if (poll(&writable, 1, 1000) <= 0) return;
    } else if (!(written < 0 && errno == EINTR)) {
      return;  // the terminal or the reader is gone: the output has nowhere to go
    }
  }
}

int TerminalSession::escapeWaitLeft() const {
  using namespace std::chrono;
  auto waited = duration_cast<milliseconds>(steady_clock::now() - lastByte_);
  auto left = KeyDecoder::escapeTimeout - waited;
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void TerminalSession::takeBytes() {
  char bytes[4096];
  ssize_t count = read(input_, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    lastByte_ = std::chrono::steady_clock::now();
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    // End of a pipe or file, or a terminal that hung up: no key will come.
    decoder_.endOfInput();
    inputEnded_ = true;
  }
}

bool TerminalSession::readInput(int timeoutMilliseconds, std::span<const int> alsoWake) {
  if (inputEnded_) return false;
  // One poll over all: the terminal, the signals' wake pipe (a negative
  // descriptor is passed over) and the caller's.
  std::vector<pollfd> watched{{input_, POLLIN, 0}, {signals_.wakeDescriptor(), POLLIN, 0}};
  for (int descriptor : alsoWake) watched.push_back({descriptor, POLLIN, 0});
  int ready = poll(watched.data(), watched.size(), timeoutMilliseconds);
  if (ready > 0 && (watched[1].revents & POLLIN)) signals_.drainWake();
  const bool woken = ready > 0 && std::any_of(watched.begin() + 2, watched.end(), [](const pollfd& each) {
    return (each.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  });
  if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) takeBytes();
  if (ready > 0 && (watched[0].revents & POLLNVAL)) {
    decoder_.endOfInput();
    inputEnded_ = true;
  }
  if (decoder_.waiting()) {
    decoder_.quietFor(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lastByte_));
  }
  return woken;
}

void TerminalSession::stop() {
  keyboard_.pause();
  signals_.stopProgram();
  // Continued: SIGCONT has set its flag too, and the caller takes the terminal again.
}

}  // namespace pickmate
