// The real console. It writes no escape sequence of its own: every byte for
// the terminal comes from the presentation (terminal_renderer.cpp lists all
// the sequences), and is written with one write(2) per flush so the screen
// does not flicker. Flushes happen where the user can look: at every key
// wait, every beep and at the end.
#include "terminal_console.h"

#include <unistd.h>

#include "failure.h"

namespace pickmate {

TerminalConsole::TerminalConsole() : TerminalConsole(STDIN_FILENO, STDOUT_FILENO, terminalTraitsFromEnvironment()) {}

TerminalConsole::TerminalConsole(int input, int output, ColourDepth depth)
    : TerminalConsole(input, output, TerminalTraits{true, RendererStyle{depth, true, TerminalGlyphs()}}) {}

TerminalConsole::TerminalConsole(int input, int output, const TerminalTraits& traits)
    : session_(input, output, ControlC::breaks), traits_(traits) {
  if (!session_.outputIsTerminal() || !traits.takesEscapeSequences) {
    // A file or a pipe gets UTF-8 whatever the locale; a terminal, its own character set.
    lines_ = session_.outputIsTerminal() ? std::make_unique<TerminalLineStream>(traits.style.glyphs)
                                         : std::make_unique<TerminalLineStream>();
    present(lines_.get());
    return;
  }
  drawing_ = std::make_unique<TerminalScreenDrawing>(*this, traits.style);
  if (terminalTooSmall()) {
    lines_ = std::make_unique<TerminalLineStream>(traits.style.glyphs);
    present(lines_.get());
  } else {
    present(drawing_.get());
  }
}

TerminalConsole::~TerminalConsole() {
  restore();
  mutableScreen().setListener(nullptr);
}

void TerminalConsole::present(TerminalPresentation* presentation) {
  presentation_ = presentation;
  mutableScreen().setListener(presentation);
}

bool TerminalConsole::breakRequested() { return session_.signals().raised() || session_.decoder().breakTyped(); }

int TerminalConsole::breakStatus() const {
  const BreakSignals& signals = session_.signals();
  return signals.raised() ? exitStatus::signalBase + signals.signalNumber() : exitStatus::interrupted;
}

void TerminalConsole::restore() {
  if (restored_) return;
  restored_ = true;
  session_.write(presentation_->finish());
  session_.restoreKeyboard();
}

void TerminalConsole::screenChanged() {
  if (presentation_->frameIsLarge() || session_.signals().terminalSignalWaiting()) flush();
}

void TerminalConsole::flush() {
  if (restored_) return;
  followTerminal();
  std::string bytes = presentation_->frame();
  if (!bytes.empty()) session_.write(bytes);
}

// A terminal of unknown size (0x0) is taken as large enough.
bool TerminalConsole::terminalTooSmall() const {
  auto size = session_.size();
  return size && (size->rows < TerminalRenderer::fewestShown.rows || size->columns < TerminalRenderer::fewestShown.columns);
}

void TerminalConsole::drawScreen() {
  if (presentation_ == drawing_.get()) return;
  lines_.reset();
  present(drawing_.get());
  drawing_->renderer().forgetShown();
}

void TerminalConsole::writeLines() {
  if (presentation_ == lines_.get()) return;
  session_.write(drawing_->renderer().leaveCleared(drawing_->cursor()));
  lines_ = std::make_unique<TerminalLineStream>(traits_.style.glyphs);
  lines_->takeOver(screen());
  present(lines_.get());
}

void TerminalConsole::followTerminal() {
  const BreakSignals& signals = session_.signals();
  if (signals.takeStopRequest()) suspend();
  bool redraw = signals.takeContinue();
  // After a stop by anyone (SIGSTOP too) the shell may have put the terminal back in cooked mode.
  if (redraw) session_.resumeKeyboard();
  if (signals.takeResize()) redraw = true;
  if (!drawing_) return;
  if (redraw) drawing_->renderer().forgetShown();
  if (terminalTooSmall()) {
    writeLines();
    return;
  }
  if (auto size = session_.size()) drawing_->fitRows(size->rows);
  drawScreen();
}

void TerminalConsole::suspend() {
  if (drawing_ && presentation_ == drawing_.get()) {
    session_.write(drawing_->renderer().leave(drawing_->cursor()));
    drawing_->renderer().forgetShown();
  }
  session_.stop();
  // Continued: SIGCONT has set its flag too, and followTerminal takes the terminal again.
}

void TerminalConsole::beep() {
  presentation_->bellRung();
  flush();
}

bool TerminalConsole::keyAvailable() {
  flush();
  if (!session_.decoder().hasKey()) session_.readInput(0);
  return session_.decoder().hasKey();
}

std::optional<KeyWord> TerminalConsole::readKey() {
  KeyDecoder& decoder = session_.decoder();
  if (!decoder.hasKey()) session_.readInput(0);
  if (!decoder.hasKey()) return std::nullopt;
  return decoder.takeKey();
}

void TerminalConsole::sleepUntilKeyAvailable() {
  for (;;) {
    flush();
    checkBreak();
    if (session_.decoder().hasKey()) return;
    // The end of piped input while a key is awaited ends the program as Ctrl-Break would.
    if (session_.inputEnded()) throw ProgramEnd{exitStatus::interrupted};
    session_.readInput(session_.decoder().waiting() ? session_.escapeWaitLeft() : -1);
  }
}

}  // namespace pickmate
