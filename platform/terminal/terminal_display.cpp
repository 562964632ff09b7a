// Every byte for the terminal comes from the renderer (terminal_renderer.cpp
// lists the sequences), one write(2) per show.
#include "terminal_display.h"

#include <unistd.h>

#include <utility>

#include "failure.h"

namespace pickmate {

namespace {

// The PC's cursor shape for "hidden": the start line's bit 5.
constexpr int hiddenStartLine = 0x20, hiddenStopLine = 0;

}  // namespace

StandardTerminal standardTerminal() {
  const TerminalTraits traits = terminalTraitsFromEnvironment();
  return StandardTerminal{isatty(STDIN_FILENO) != 0, isatty(STDOUT_FILENO) != 0, traits.takesEscapeSequences,
                          traits.style.colour};
}

TerminalDisplay::TerminalDisplay() : TerminalDisplay(STDIN_FILENO, STDOUT_FILENO, terminalTraitsFromEnvironment()) {}

TerminalDisplay::TerminalDisplay(int input, int output, const TerminalTraits& traits)
    : session_(input, output, ControlC::isKey), renderer_(traits.style, hiddenStartLine, hiddenStopLine) {}

TerminalDisplay::~TerminalDisplay() { close(); }

void TerminalDisplay::checkEnd() const {
  const BreakSignals& signals = session_.signals();
  if (signals.raised()) throw ProgramEnd{exitStatus::signalBase + signals.signalNumber()};
}

CursorPlace TerminalDisplay::cursor() const {
  return CursorPlace{state_.cursorRow, state_.cursorColumn, hiddenStartLine, hiddenStopLine};
}

void TerminalDisplay::followTerminal() {
  const BreakSignals& signals = session_.signals();
  if (signals.takeStopRequest()) {
    // The shell takes the terminal while the preview is stopped, as it does when the preview ends:
    // its prompt comes on a clean screen, not over the PC's picture. SIGCONT draws it all again.
    session_.write(renderer_.leaveCleared(cursor()));
    if (mouseFollowed_) session_.write(TerminalRenderer::mouseReports(false));
    renderer_.forgetShown();
    session_.stop();
  }
  bool redraw = signals.takeContinue();
  if (redraw) {
    session_.resumeKeyboard();
    if (mouseFollowed_) session_.write(TerminalRenderer::mouseReports(true));
  }
  if (signals.takeResize() || redraw) {
    renderer_.forgetShown();
    noticeShown_ = false;
  }
}

void TerminalDisplay::fitWindow(int terminalRows) {
  const int rows = screenRows;
  if (terminalRows >= rows) {
    renderer_.showRows(1, rows);
  } else {
    // 24 rows: the one left out is the top frame row of a menu, or the row the cursor has not reached yet.
    const bool cursorInTopRows = state_.cursorShown && state_.cursorRow < rows;
    renderer_.showRows(cursorInTopRows ? 1 : 2, rows - 1);
  }
  for (int row = 1; row <= rows; ++row) renderer_.setNote(row, Text());
  const int lastRow = terminalRows >= rows ? rows : rows - 1;
  // On 25 rows the first note stands over the top frame row; on 24 that row
  // is out of sight and the next is the title's, so it goes on the terminal's
  // last row, the status line, under a note of the last row when there is one.
  renderer_.setNote(terminalRows >= rows ? 1 : lastRow, notes_[0]);
  if (!notes_[1].empty() || terminalRows >= rows) renderer_.setNote(lastRow, notes_[1]);
}

void TerminalDisplay::draw() {
  followTerminal();
  if (!screen_ || closed_) return;
  const auto size = session_.size();
  const TerminalSize needed = TerminalRenderer::fewestShown;
  if (size && (size->rows < needed.rows || size->columns < needed.columns)) {
    if (!noticeShown_) session_.write(renderer_.sizeNotice(needed, *size));
    noticeShown_ = true;
    return;
  }
  if (noticeShown_) renderer_.forgetShown();
  noticeShown_ = false;
  fitWindow(size ? size->rows : screenRows);
  renderer_.setBlinking(state_.blinks);
  if (std::exchange(bellWaiting_, false)) renderer_.bellRung();
  const std::string bytes = renderer_.frame(*screen_, cursor());
  if (!bytes.empty()) session_.write(bytes);
}

void TerminalDisplay::show(const ScreenView& screen, const ScreenState& state) {
  checkEnd();
  screen_ = screen;
  state_ = state;
  draw();
}

void TerminalDisplay::showNote(NoteRow row, const Text& note) { notes_[row == NoteRow::first ? 0 : 1] = note; }

void TerminalDisplay::followMouse(bool on) {
  if (on == mouseFollowed_ || closed_) return;
  mouseFollowed_ = on;
  session_.write(TerminalRenderer::mouseReports(on));
}

std::optional<UserInput> TerminalDisplay::waitForInput(std::chrono::milliseconds timeout,
                                                      std::span<const int> alsoWake) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + timeout;
  KeyDecoder& decoder = session_.decoder();
  for (bool looked = false;; looked = true) {
    checkEnd();
    if (session_.signals().terminalSignalWaiting()) draw();
    if (decoder.hasKey()) {
      const KeyWord key = decoder.takeKey();
      if (key == exitKey) throw ProgramEnd{exitStatus::jobDone};
      return key;
    }
    if (decoder.hasMouseReport()) {
      // The terminal's rows, which on 24 of them start at the screen's second.
      MouseReport report = decoder.takeMouseReport();
      report.row = renderer_.screenRowOf(report.row + 1) - 1;
      return report;
    }
    // A terminal that hung up gives no key again.
    if (session_.inputEnded()) throw ProgramEnd{exitStatus::interrupted};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    const int wait = left > 0 ? static_cast<int>(left) : 0;
    if (looked && wait == 0) return std::nullopt;
    if (session_.readInput(decoder.waiting() ? std::min(session_.escapeWaitLeft(), wait) : wait, alsoWake)) {
      return std::nullopt;
    }
  }
}

void TerminalDisplay::close() {
  if (closed_) return;
  closed_ = true;
  if (mouseFollowed_) session_.write(TerminalRenderer::mouseReports(false));
  // The emulated PC's screen is not the user's: the shell gets a clear terminal back.
  session_.write(renderer_.leaveCleared(cursor()));
  session_.restoreKeyboard();
}

}  // namespace pickmate
