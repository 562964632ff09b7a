// Draws the screen model on a real terminal. It keeps a copy of what the
// terminal shows and sends only the cells that changed, at absolute
// positions, with autowrap off and a scroll region of rows 1 to 24, so the
// model alone decides where text goes and a scroll costs one line.
#pragma once

#include <array>
#include <optional>

#include "terminal_glyphs.h"
#include "terminal_presentation.h"
#include "terminal_size.h"

namespace pickmate {

// 24-bit colour where the terminal announces it (COLORTERM), the 16 ANSI colours otherwise.
enum class ColourDepth { sixteen, trueColour };

struct RendererStyle {
  ColourDepth depth = ColourDepth::sixteen;
  // false (NO_COLOR): no colour sequence at all; attributes as a monochrome display shows them
  bool colour = true;
  TerminalGlyphs glyphs;  // in the terminal's character set
};

class TerminalRenderer : public TerminalPresentation {
 public:
  TerminalRenderer(const ScreenConsole& console, RendererStyle style);

  std::string frame() override;
  std::string finish() override;

  // The terminal's own modes back (colours, scroll region, autowrap, cursor
  // shape), the screen left as it is: for a stop, and the last bytes of a run.
  std::string leave();
  // Asks the terminal for a report of every mouse press, release and move, or for none again.
  static std::string mouseReports(bool on);
  // The terminal's own modes back and its screen cleared, for lines that
  // take over from the drawn screen.
  std::string handOver();
  // The terminal shows something else now (a resize, a stop, the notice):
  // the next frame clears it and draws the whole screen model.
  void forgetShown();
  // One line in place of the screen on a terminal too small for it: the
  // size needed and the size it has.
  std::string sizeNotice(TerminalSize needed, TerminalSize has);
  // The rows the terminal has: 25 or more show the whole screen, 24 leave
  // out row 25 (the function-key row, which the programs keep blank).
  void fitRows(int terminalRows);
  // The smallest terminal that shows the programs' working screen: rows 1 to 24.
  static constexpr TerminalSize fewestForText{ScreenModel::rows - 1, ScreenModel::columns};

  void characterPlaced(int, int, ScreenCell) override {}
  void characterErased(int, int) override {}
  void lineEnded() override {}
  void rowsScrolled() override;
  void screenCleared() override;
  void bellRung() override;

 private:
  enum class CursorLook { asFound, block, underline, hidden };
  static constexpr int rows = ScreenModel::rows, columns = ScreenModel::columns;

  CursorLook lookOf(int startLine, int stopLine) const;
  void start();
  void drawChangedCells();
  void placeCursor();
  void moveTo(int row, int column);
  void bridgeGap(int row, int column);
  void useAttribute(unsigned char attribute);
  std::string_view glyph(char character) const;
  std::optional<ScreenCell>& shown(int row, int column) { return shown_[(row - 1) * columns + (column - 1)]; }

  const ScreenConsole& console_;
  RendererStyle style_;
  int shownRows_ = rows;
  int startLineAsFound_, stopLineAsFound_;
  std::array<std::optional<ScreenCell>, rows * columns> shown_{};  // empty: not known
  std::string pending_;
  bool started_ = false;
  bool clearFirst_ = false;
  int cursorRow_ = 0, cursorColumn_ = 0;  // 0: not known
  std::optional<unsigned char> attribute_;
  CursorLook look_ = CursorLook::asFound;
};

}  // namespace pickmate
