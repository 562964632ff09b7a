// How the screen model reaches standard output: drawn on a terminal, or
// written as a plain stream of lines when the output is a file or a pipe.
// The presentation hears the model's events and hands back the bytes to
// write; the console writes them with one write(2) per flush.
#pragma once

#include <string>

#include "screen_console.h"

namespace pickmate {

class TerminalPresentation : public ScreenListener {
 public:
  // Everything to write since the last frame, so the output shows the screen as it is now.
  virtual std::string frame() = 0;
  // The last frame and whatever puts the output back as the program found it.
  virtual std::string finish() = 0;
  // True when the bytes held for the next frame should go out before the
  // next key wait, so a long run without one does not hold its output in memory.
  virtual bool frameIsLarge() const { return false; }
};

}  // namespace pickmate
