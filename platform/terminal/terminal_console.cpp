// The real console. It writes no escape sequence of its own: every byte for
// the terminal comes from the presentation (terminal_renderer.cpp lists all
// the sequences), and is written with one write(2) per flush so the screen
// does not flicker. Flushes happen where the user can look: at every key
// wait, every beep and at the end.
#include "terminal_console.h"

#include <algorithm>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "failure.h"

namespace pickmate {

TerminalConsole::TerminalConsole(SmallTerminal small)
    : TerminalConsole(STDIN_FILENO, STDOUT_FILENO, terminalTraitsFromEnvironment(), small) {}

TerminalConsole::TerminalConsole(int input, int output, ColourDepth depth)
    : TerminalConsole(input, output, TerminalTraits{true, RendererStyle{depth, true, TerminalGlyphs()}}) {}

TerminalConsole::TerminalConsole(int input, int output, const TerminalTraits& traits, SmallTerminal small)
    : input_(input),
      output_(output),
      keyboard_(input),
      traits_(traits),
      small_(small),
      drawing_(isatty(output) != 0 && traits.takesEscapeSequences) {
  if (!drawing_) {
    // A file or a pipe gets UTF-8 whatever the locale; a terminal, its own character set.
    lines_ = isatty(output) ? std::make_unique<TerminalLineStream>(traits.style.glyphs)
                            : std::make_unique<TerminalLineStream>();
    presentation_ = lines_.get();
    mutableScreen().setListener(presentation_);
    return;
  }
  renderer_ = std::make_unique<TerminalRenderer>(*this, traits.style);
  if (small_ == SmallTerminal::lines && terminalTooSmall()) {
    lines_ = std::make_unique<TerminalLineStream>(traits.style.glyphs);
    presentation_ = lines_.get();
  } else {
    presentation_ = renderer_.get();
  }
  mutableScreen().setListener(presentation_);
}

TerminalConsole::~TerminalConsole() {
  restore();
  mutableScreen().setListener(nullptr);
}

bool TerminalConsole::breakRequested() { return signals_.raised() || decoder_.breakTyped(); }

int TerminalConsole::breakStatus() const {
  return signals_.raised() ? exitStatus::signalBase + signals_.signalNumber() : exitStatus::interrupted;
}

void TerminalConsole::reportMouse(bool on) {
  if (!drawing_ || on == mouseReported_) return;
  mouseReported_ = on;
  writeAll(TerminalRenderer::mouseReports(on));
}

bool TerminalConsole::waitForInput(std::chrono::milliseconds timeout) {
  flush();
  checkBreak();
  if (decoder_.hasKey() || decoder_.hasMouseReport()) return true;
  if (inputEnded_) throw ProgramEnd{exitStatus::interrupted};
  const int wait = static_cast<int>(timeout.count());
  readInput(decoder_.waiting() ? std::min(escapeWaitLeft(), wait) : wait);
  return decoder_.hasKey() || decoder_.hasMouseReport();
}

std::optional<MouseReport> TerminalConsole::takeMouseReport() {
  if (!decoder_.hasMouseReport()) return std::nullopt;
  return decoder_.takeMouseReport();
}

void TerminalConsole::restore() {
  if (restored_) return;
  reportMouse(false);
  restored_ = true;
  // Ended while the notice is up (Ctrl-C, a signal): the modes back, no screen drawn over it.
  const bool noticeUp = presentation_ == renderer_.get() && terminalTooSmall();
  writeAll(noticeUp ? renderer_->leave() : presentation_->finish());
  keyboard_.restore();
}

void TerminalConsole::screenChanged() {
  if (presentation_->frameIsLarge() || signals_.terminalSignalWaiting()) flush();
}

void TerminalConsole::flush() {
  if (restored_ || !followTerminal()) return;
  std::string bytes = presentation_->frame();
  if (!bytes.empty()) writeAll(bytes);
}

TerminalSize TerminalConsole::neededSize() const {
  if (small_ == SmallTerminal::lines) return TerminalRenderer::fewestForText;
  return {ScreenModel::rows, ScreenModel::columns};
}

// A terminal of unknown size (0x0) is taken as large enough.
bool TerminalConsole::terminalTooSmall() const {
  auto size = terminalSize(output_);
  return size && (size->rows < neededSize().rows || size->columns < neededSize().columns);
}

void TerminalConsole::drawScreen() {
  if (presentation_ == renderer_.get()) return;
  lines_.reset();
  presentation_ = renderer_.get();
  mutableScreen().setListener(presentation_);
  renderer_->forgetShown();
}

void TerminalConsole::writeLines() {
  if (presentation_ == lines_.get()) return;
  writeAll(renderer_->handOver());
  lines_ = std::make_unique<TerminalLineStream>(traits_.style.glyphs);
  lines_->takeOver(screen());
  presentation_ = lines_.get();
  mutableScreen().setListener(presentation_);
}

bool TerminalConsole::followTerminal() {
  for (;;) {
    if (signals_.takeStopRequest()) suspend();
    bool redraw = signals_.takeContinue();
    // After a stop by anyone (SIGSTOP too) the shell may have put the terminal back in cooked mode.
    if (redraw) keyboard_.resume();
    if (signals_.takeResize()) redraw = true;
    if (!renderer_) return true;
    if (redraw) {
      renderer_->forgetShown();
      noticeShown_ = false;
    }
    auto size = terminalSize(output_);
    if (!terminalTooSmall()) {
      if (size) renderer_->fitRows(size->rows);
      drawScreen();
      if (noticeShown_) renderer_->forgetShown();
      noticeShown_ = false;
      return true;
    }
    if (small_ == SmallTerminal::lines) {
      writeLines();
      return true;
    }
    if (!noticeShown_) {
      writeAll(renderer_->sizeNotice(neededSize(), *size));
      noticeShown_ = true;
    }
    if (signals_.raised()) return false;  // Ctrl-Break ends the program at its next check
    // Only a signal can change anything now: a resize, Ctrl-Z, Ctrl-C.
    pollfd wake{signals_.wakeDescriptor(), POLLIN, 0};
    if (wake.fd < 0) return false;
    if (poll(&wake, 1, -1) > 0) signals_.drainWake();
  }
}

void TerminalConsole::suspend() {
  if (renderer_ && presentation_ == renderer_.get()) {
    writeAll(renderer_->leave());
    renderer_->forgetShown();
  }
  keyboard_.pause();
  signals_.stopProgram();
  // Continued: SIGCONT has set its flag too, and followTerminal takes the terminal again.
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
  presentation_->bellRung();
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

void TerminalConsole::sleepUntilKeyAvailable() {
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
