// The screen as a stream of lines, for output that is not a terminal, and
// for a terminal too small to show the screen: each character as its code
// page 437 glyph (UTF-8 for a file or a pipe, the terminal's character set
// on a terminal), "\n" where a line ends or wraps at column 80, and nothing
// else: no escape sequence, nothing for a scroll, and no control byte
// (a stream cannot take back what it wrote), but on a terminal BEL for a
// beep and BS, blank, BS for a character an edited answer takes back.
// A cleared screen only ends a line that was left open, so text from
// before and after never share a line.
#pragma once

#include "screen_model.h"
#include "terminal_glyphs.h"
#include "terminal_presentation.h"

namespace pickmate {

class TerminalLineStream : public TerminalPresentation {
 public:
  // A file's or a pipe's stream: UTF-8, no bells.
  TerminalLineStream() = default;
  // A terminal's: its own character set, bells and erased characters.
  explicit TerminalLineStream(const TerminalGlyphs& glyphs) : glyphs_(glyphs), onTerminal_(true) {}

  std::string frame() override;
  std::string finish() override;
  bool frameIsLarge() const override;

  // The screen so far as lines, rows 1 to the cursor's, for a stream that
  // takes over from a drawn screen: the row of the cursor stays open, up
  // to the cursor, so a question asked there goes on where it stood.
  void takeOver(const ScreenModel& screen);

  void characterPlaced(int row, int column, ScreenCell cell) override;
  void characterErased(int row, int column) override;
  void lineEnded() override;
  void rowsScrolled() override {}
  void screenCleared() override;
  void bellRung() override;

 private:
  TerminalGlyphs glyphs_;
  bool onTerminal_ = false;
  std::string pending_;
  bool lineOpen_ = false;
};

}  // namespace pickmate
