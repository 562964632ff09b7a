// The screen as a stream of UTF-8 lines, for output that is not a terminal:
// each character as its code page 437 glyph, "\n" where a line ends or
// wraps at column 80, and nothing else: no escape sequence, no control
// byte, nothing for a scroll, a bell or an erased character (a stream
// cannot take back what it wrote). A cleared screen only ends a line that
// was left open, so text from before and after never share a line.
#pragma once

#include "terminal_presentation.h"

namespace pickmate {

class TerminalLineStream : public TerminalPresentation {
 public:
  std::string frame() override;
  std::string finish() override;
  bool frameIsLarge() const override;

  void characterPlaced(int row, int column, ScreenCell cell) override;
  void characterErased(int, int) override {}
  void lineEnded() override;
  void rowsScrolled() override {}
  void screenCleared() override;
  void bellRung() override {}

 private:
  std::string pending_;
  bool lineOpen_ = false;
};

}  // namespace pickmate
