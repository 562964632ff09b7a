// The console of a real run: the screen model drawn on the terminal (or
// written as plain lines when standard output is not a terminal, or TERM
// names none that takes escape sequences) and keys
// read from standard input, raw when it is a terminal, decoded from its
// bytes either way. Ctrl-C and the ending signals act as Ctrl-Break.
// Like any full-screen program it follows its terminal: every resize
// redraws the whole screen; on a terminal too small for it the screen
// goes on as the plain lines of a stream (or, where the screen cannot do
// without its rows, a one-line notice says what size is needed and the
// program waits until the terminal has it); Ctrl-Z (or SIGTSTP) gives the
// terminal back and stops, and a continue takes it again and redraws.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "break_signals.h"
#include "key_decoder.h"
#include "raw_keyboard.h"
#include "screen_console.h"
#include "terminal_line_stream.h"
#include "terminal_presentation.h"
#include "terminal_renderer.h"
#include "terminal_size.h"
#include "terminal_traits.h"

namespace pickmate {

// What a terminal too small for the screen shows.
enum class SmallTerminal {
  lines,   // the screen's text as a stream of lines, the questions asked all the same
  notice,  // a notice of the size needed, until the terminal has it
};

class TerminalConsole : public ScreenConsole {
 public:
  // Standard input and output, drawn as the environment asks (terminal_traits.h).
  explicit TerminalConsole(SmallTerminal small = SmallTerminal::lines);
  // Any pair of descriptors (tests use a pseudo-terminal); the console does not close them.
  TerminalConsole(int input, int output, ColourDepth depth);
  TerminalConsole(int input, int output, const TerminalTraits& traits, SmallTerminal small = SmallTerminal::lines);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  bool keyAvailable() override;
  Text readKey() override;
  void beep() override;
  void sleepUntilKeyAvailable() override;
  void restore() override;

  // Asks the terminal for a report of every mouse press, release and move
  // (SGR form), or for none again; restore() asks for none.
  void reportMouse(bool on);
  // Waits up to the time for a key or a mouse report; true when one is there.
  bool waitForInput(std::chrono::milliseconds timeout);
  std::optional<MouseReport> takeMouseReport();

 protected:
  bool breakRequested() override;
  int breakStatus() const override;
  void screenChanged() override;

 private:
  void flush();
  // Takes the resizes, stops and continues that came, redraws after them, and
  // waits while the terminal is too small. False when nothing may be drawn now.
  bool followTerminal();
  void suspend();
  bool terminalTooSmall() const;
  TerminalSize neededSize() const;
  // The screen drawn, or its text as lines from here on.
  void drawScreen();
  void writeLines();
  void writeAll(const std::string& bytes);
  // Waits up to the timeout (negative: without limit) for input or a signal, and decodes what came.
  void readInput(int timeoutMilliseconds);
  void takeBytes();
  int escapeWaitLeft() const;

  int input_;
  int output_;
  BreakSignals signals_;
  RawKeyboard keyboard_;
  KeyDecoder decoder_;
  TerminalTraits traits_;
  SmallTerminal small_;
  std::unique_ptr<TerminalRenderer> renderer_;  // when the output is a terminal that takes escape sequences
  std::unique_ptr<TerminalLineStream> lines_;   // when it is not, or is too small
  TerminalPresentation* presentation_ = nullptr;
  bool noticeShown_ = false;
  bool drawing_;  // output is a terminal, not a stream of lines
  std::chrono::steady_clock::time_point lastByte_{};
  bool inputEnded_ = false;
  bool restored_ = false;
  bool mouseReported_ = false;
};

}  // namespace pickmate
