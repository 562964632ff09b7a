// The console of a real run: the screen model drawn on the terminal (or
// written as plain lines when standard output is not a terminal) and keys
// read from standard input, raw when it is a terminal, decoded from its
// bytes either way. Ctrl-C and the ending signals act as Ctrl-Break.
#pragma once

#include <chrono>
#include <memory>

#include "key_decoder.h"
#include "screen_console.h"
#include "terminal_presentation.h"
#include "terminal_raw_mode.h"
#include "terminal_renderer.h"
#include "terminal_signals.h"

namespace pickmate {

class TerminalConsole : public ScreenConsole {
 public:
  // Standard input and output; 24-bit colour when COLORTERM announces it.
  TerminalConsole();
  // Any pair of descriptors (tests use a pseudo-terminal); the console does not close them.
  TerminalConsole(int input, int output, ColourDepth depth);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  bool keyAvailable() override;
  Text readKey() override;
  void beep() override;
  void waitForKeyPress() override;
  void restore() override;

 protected:
  bool breakRequested() override;
  int breakStatus() const override;
  void screenChanged() override;

 private:
  void flush();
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
  std::unique_ptr<TerminalPresentation> presentation_;
  bool drawing_;  // output is a terminal, not a stream of lines
  std::chrono::steady_clock::time_point lastByte_{};
  bool inputEnded_ = false;
  bool restored_ = false;
};

}  // namespace pickmate
