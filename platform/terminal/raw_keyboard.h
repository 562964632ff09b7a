// The keyboard of a terminal in raw mode: no echo, no line buffering, every
// byte as it is typed, but Ctrl-Z still a signal, and Ctrl-C too unless it is
// to reach the program as a key. The settings
// found at the start come back on restore(), which is safe to call more
// than once.
#pragma once

#include <termios.h>

#include "key_decoder.h"

namespace pickmate {

class RawKeyboard {
 public:
  // Does nothing when the descriptor is not a terminal.
  RawKeyboard(int descriptor, ControlC controlC);
  ~RawKeyboard() { restore(); }
  RawKeyboard(const RawKeyboard&) = delete;
  RawKeyboard& operator=(const RawKeyboard&) = delete;

  void restore();
  // The settings found at the start for a while (the program is stopped), and raw again.
  void pause();
  void resume();

 private:
  int descriptor_;
  termios saved_{};
  termios raw_{};
  bool active_ = false;
};

}  // namespace pickmate
