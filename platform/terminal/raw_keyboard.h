// The keyboard of a terminal in raw mode: no echo, no line buffering, every
// byte as it is typed, but Ctrl-C and Ctrl-Z still signals. The settings
// found at the start come back on restore(), which is safe to call more
// than once.
#pragma once

#include <termios.h>

namespace pickmate {

class RawKeyboard {
 public:
  // Does nothing when the descriptor is not a terminal.
  explicit RawKeyboard(int descriptor);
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
