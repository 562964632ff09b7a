#include "raw_keyboard.h"

#include <unistd.h>

namespace pickmate {

RawKeyboard::RawKeyboard(int descriptor, ControlC controlC) : descriptor_(descriptor) {
  if (!isatty(descriptor_) || tcgetattr(descriptor_, &saved_) != 0) return;
  termios raw = saved_;
  raw.c_lflag &= ~(ECHO | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;  // Ctrl-C stays SIGINT, the program's Ctrl-Break; Ctrl-Z suspends it
  // Enter arrives as CR, Ctrl-S and Ctrl-Q are keys, bytes keep all 8 bits.
  raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  // Ctrl-\ would dump core. Ctrl-Z (VSUSP) stays: a full-screen program is suspended like any other.
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  if (controlC == ControlC::isKey) raw.c_cc[VINTR] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSANOW, not TCSAFLUSH: keys typed ahead must count.
  if (tcsetattr(descriptor_, TCSANOW, &raw) == 0) active_ = true;
  raw_ = raw;
}

void RawKeyboard::pause() {
  if (active_) tcsetattr(descriptor_, TCSANOW, &saved_);
}

void RawKeyboard::resume() {
  if (active_) tcsetattr(descriptor_, TCSANOW, &raw_);
}

void RawKeyboard::restore() {
  if (!active_) return;
  active_ = false;
  tcsetattr(descriptor_, TCSANOW, &saved_);
}

}  // namespace pickmate
