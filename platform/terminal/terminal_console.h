// The console of a real run: the screen model drawn on the terminal (or
// written as plain lines when standard output is not a terminal, or TERM
// names none that takes escape sequences) and keys read from standard
// input, raw when it is a terminal, decoded from its bytes either way.
// Ctrl-C and the ending signals act as Ctrl-Break.
// Like any full-screen program it follows its terminal: every resize
// redraws the whole screen; on a terminal too small for it (under 80x24) the
// screen goes on as the plain lines of a stream, the questions asked all
// the same, until the terminal is large enough again; Ctrl-Z (or SIGTSTP)
// gives the terminal back and stops, and a continue takes it again and
// redraws.
#pragma once

#include <memory>

#include "screen_console.h"
#include "terminal_line_stream.h"
#include "terminal_presentation.h"
#include "terminal_screen_drawing.h"
#include "terminal_session.h"
#include "terminal_traits.h"

namespace pickmate {

class TerminalConsole : public ScreenConsole {
 public:
  // Standard input and output, drawn as the environment asks (terminal_traits.h).
  TerminalConsole();
  // Any pair of descriptors (tests use a pseudo-terminal); the console does not close them.
  TerminalConsole(int input, int output, ColourDepth depth);
  TerminalConsole(int input, int output, const TerminalTraits& traits);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  bool keyAvailable() override;
  std::optional<KeyWord> readKey() override;
  void beep() override;
  void sleepUntilKeyAvailable() override;
  void restore() override;

 protected:
  bool breakRequested() override;
  int breakStatus() const override;
  void screenChanged() override;

 private:
  void flush();
  // Takes the resizes, stops and continues that came, and redraws after them.
  void followTerminal();
  void suspend();
  bool terminalTooSmall() const;
  // The screen drawn, or its text as lines from here on.
  void drawScreen();
  void writeLines();
  void present(TerminalPresentation* presentation);

  TerminalSession session_;
  TerminalTraits traits_;
  std::unique_ptr<TerminalScreenDrawing> drawing_;  // when the output is a terminal that takes escape sequences
  std::unique_ptr<TerminalLineStream> lines_;       // when it is not, or is too small
  TerminalPresentation* presentation_ = nullptr;
  bool restored_ = false;
};

}  // namespace pickmate
