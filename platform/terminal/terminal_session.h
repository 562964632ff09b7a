// The terminal a program runs on, for as long as it runs: its input and
// output descriptors, its keyboard in raw mode, the decoder that turns the
// bytes into keys and mouse reports, the signals that end, stop, continue
// or resize the program, and the writes to it. The programs' console and
// the preview's display are both built on it.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>

#include "break_signals.h"
#include "key_decoder.h"
#include "raw_keyboard.h"
#include "terminal_size.h"

namespace pickmate {

class TerminalSession {
 public:
  // The descriptors stay open; controlC says whether the keyboard passes Ctrl-C on as a key.
  TerminalSession(int input, int output, ControlC controlC);
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool outputIsTerminal() const;
  // Nothing when the output is no terminal or its size is not known (0x0).
  std::optional<TerminalSize> size() const;
  // All of the bytes, in as few write(2) calls as the output takes; a
  // terminal or reader that is gone takes nothing more.
  void write(const std::string& bytes);

  // Waits up to the timeout (negative: without limit) for input, a signal
  // or one of alsoWake becoming readable, and decodes what came; a pending
  // Esc is resolved by the time that has passed since the last byte.
  // True when one of alsoWake is readable.
  bool readInput(int timeoutMilliseconds, std::span<const int> alsoWake = {});
  // The time an unfinished Esc sequence may still wait for its next byte, in milliseconds.
  int escapeWaitLeft() const;
  // The end of a pipe or a file, or a terminal that hung up: no key will come.
  bool inputEnded() const { return inputEnded_; }

  KeyDecoder& decoder() { return decoder_; }
  const KeyDecoder& decoder() const { return decoder_; }
  const BreakSignals& signals() const { return signals_; }
  // Ctrl-Z or SIGTSTP: the keyboard as it was found and the program
  // stopped; back from here once continued.
  void stop();
  // The keyboard raw again after a stop (the shell may have set it back, after SIGSTOP too).
  void resumeKeyboard() { keyboard_.resume(); }
  // The keyboard's modes back for good, at the end.
  void restoreKeyboard() { keyboard_.restore(); }

 private:
  void takeBytes();

  int input_;
  int output_;
  BreakSignals signals_;
  RawKeyboard keyboard_;
  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point lastByte_{};
  bool inputEnded_ = false;
};

}  // namespace pickmate
