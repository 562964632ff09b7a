// The real console. It writes no escape sequence of its own: every byte for
// the terminal comes from the presentation (terminal_renderer.cpp lists all
// the sequences), and is written with one write(2) per flush so the screen
// does not flicker. Flushes happen where the user can look: at every key
// wait, every beep and at the end.
#include "terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "failure.h"
#include "terminal_line_stream.h"

namespace pickmate {

namespace {

ColourDepth announcedColourDepth() {
  const char* announced = std::getenv("COLORTERM");
  std::string_view value = announced ? announced : "";
  return value == "truecolor" || value == "24bit" ? ColourDepth::trueColour : ColourDepth::sixteen;
}

}  // namespace

TerminalConsole::TerminalConsole() : TerminalConsole(STDIN_FILENO, STDOUT_FILENO, announcedColourDepth()) {}

TerminalConsole::TerminalConsole(int input, int output, ColourDepth depth)
    : input_(input), output_(output), keyboard_(input), drawing_(isatty(output) != 0) {
  if (drawing_) {
    presentation_ = std::make_unique<TerminalRenderer>(*this, depth);
  } else {
    presentation_ = std::make_unique<TerminalLineStream>();
  }
  mutableScreen().setListener(presentation_.get());
}

TerminalConsole::~TerminalConsole() {
  restore();
  mutableScreen().setListener(nullptr);
}

bool TerminalConsole::breakRequested() { return signals_.raised() || decoder_.breakTyped(); }

int TerminalConsole::breakStatus() const {
  return signals_.raised() ? exitStatus::signalBase + signals_.signalNumber() : exitStatus::interrupted;
}

void TerminalConsole::restore() {
  if (restored_) return;
  restored_ = true;
  writeAll(presentation_->finish());
  keyboard_.restore();
}

void TerminalConsole::screenChanged() {
  if (presentation_->frameIsLarge()) flush();
}

void TerminalConsole::flush() {
  if (restored_) return;
  std::string bytes = presentation_->frame();
  if (!bytes.empty()) writeAll(bytes);
}

void TerminalConsole::writeAll(const std::string& bytes) {
  std::string_view left = bytes;
  while (!left.empty()) {
    ssize_t written = write(output_, left.data(), left.size());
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

void TerminalConsole::beep() {
  if (drawing_) presentation_->bellRung();
  flush();
}

int TerminalConsole::escapeWaitLeft() const {
  using namespace std::chrono;
  auto waited = duration_cast<milliseconds>(steady_clock::now() - lastByte_);
  auto left = KeyDecoder::escapeTimeout - waited;
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void TerminalConsole::takeBytes() {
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

void TerminalConsole::readInput(int timeoutMilliseconds) {
  if (inputEnded_) return;
  pollfd watched[2] = {{input_, POLLIN, 0}, {signals_.wakeDescriptor(), POLLIN, 0}};
  int ready = poll(watched, signals_.wakeDescriptor() >= 0 ? 2 : 1, timeoutMilliseconds);
  if (ready > 0 && (watched[1].revents & POLLIN)) signals_.drainWake();
  if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) takeBytes();
  if (ready > 0 && (watched[0].revents & POLLNVAL)) {
    decoder_.endOfInput();
    inputEnded_ = true;
  }
  if (decoder_.waiting()) {
    decoder_.quietFor(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lastByte_));
  }
}

bool TerminalConsole::keyAvailable() {
  flush();
  if (!decoder_.hasKey()) readInput(0);
  return decoder_.hasKey();
}

Text TerminalConsole::readKey() {
  if (!decoder_.hasKey()) readInput(0);
  return decoder_.takeKey();
}

void TerminalConsole::waitForKeyPress() {
  for (;;) {
    flush();
    checkBreak();
    if (decoder_.hasKey()) return;
    // The end of piped input while a key is awaited ends the program as Ctrl-Break would.
    if (inputEnded_) throw ProgramEnd{exitStatus::interrupted};
    readInput(decoder_.waiting() ? escapeWaitLeft() : -1);
  }
}

}  // namespace pickmate
