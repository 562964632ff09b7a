// Draws an 80x25 text screen on a real terminal. It keeps a copy of what the
// terminal shows and sends only the cells that changed, at absolute
// positions, with autowrap off and a scroll region of rows 1 to 24, so the
// screen alone decides where text goes and a scroll costs one line. It shows
// as many rows as the terminal has (24 or 25, from a first row the caller
// chooses), and a note of the tool's own over a row.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "screen_model.h"
#include "screen_view.h"
#include "terminal_glyphs.h"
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

// Where the cursor stands (1-based) and its shape in the PC's scan lines.
struct CursorPlace {
  int row = 1, column = 1;  // column 81: the row was just filled
  int startLine = 6, stopLine = 7;
};

class TerminalRenderer {
 public:
  // The cursor shape found at the start is the terminal's own.
  TerminalRenderer(RendererStyle style, int startLineAsFound, int stopLineAsFound);

  // Everything to write since the last frame, so the terminal shows the screen and the cursor as they are now.
  std::string frame(const ScreenView& screen, const CursorPlace& cursor);
  // What a screen model tells of its changes, which costs less than a redraw of the rows:
  // rows 1 to 24 moved up by one, the new row blank in that attribute; the screen cleared to it; a beep.
  void rowsScrolled(unsigned char blank);
  void screenCleared(unsigned char blank);
  void bellRung();

  // The terminal's own modes back (colours, scroll region, autowrap, cursor
  // shape), the screen left as it is, the cursor below the text: for a
  // stop, and the last bytes of a run.
  std::string leave(const CursorPlace& cursor);
  // The terminal's own modes back, its screen cleared and the cursor home:
  // for lines that take over from the drawn screen, and for a shell after a screen that is not its.
  std::string leaveCleared(const CursorPlace& cursor);
  // Asks the terminal for a report of every mouse press, release and move, or for none again.
  static std::string mouseReports(bool on);
  // The terminal shows something else now (a resize, a stop, the notice):
  // the next frame clears it and draws the whole screen.
  void forgetShown();
  // One line in place of the screen on a terminal too small for it: the
  // size needed and the size it has.
  std::string sizeNotice(TerminalSize needed, TerminalSize has);

  // The rows of the screen the terminal shows: count of them from firstRow (25 from 1 unless the terminal has 24).
  void showRows(int firstRow, int count);
  // The screen's row (1-based) that a row of the terminal shows.
  int screenRowOf(int terminalRow) const { return terminalRow + firstRow_ - 1; }
  // Attribute bit 7 blinks, or brightens the background.
  void setBlinking(bool blinks);
  // A line over a row of the terminal (1-based) from column 1, in black on grey; empty: none.
  void setNote(int terminalRow, const Text& note);

  // The smallest terminal that shows a working screen: 24 of its 25 rows.
  static constexpr TerminalSize fewestShown{screenRows - 1, screenColumns};

 private:
  enum class CursorLook { asFound, block, underline, hidden };
  static constexpr int rows = screenRows, columns = screenColumns;
  static constexpr unsigned char noteAttribute = 0x70;

  CursorLook lookOf(int startLine, int stopLine) const;
  void start();
  // The cell a terminal row and column should show: the screen's, or the note's.
  ScreenCell wanted(const ScreenView& screen, int row, int column) const;
  int terminalRowOf(int row) const;
  void drawChangedCells(const ScreenView& screen);
  void placeCursor(const CursorPlace& cursor);
  void moveTo(int row, int column);
  void bridgeGap(const ScreenView& screen, int row, int column);
  void useAttribute(unsigned char attribute);
  std::string_view glyph(unsigned char character) const;
  // What a terminal row (1-based) shows.
  std::optional<ScreenCell>& shown(int row, int column) { return shown_[(row - 1) * columns + (column - 1)]; }

  RendererStyle style_;
  int startLineAsFound_, stopLineAsFound_;
  int firstRow_ = 1, shownRows_ = rows;
  bool blinks_ = true;
  std::array<Text, rows> notes_{};
  std::array<std::optional<ScreenCell>, rows * columns> shown_{};  // empty: not known
  std::string pending_;
  bool started_ = false;
  bool clearFirst_ = false;
  int cursorRow_ = 0, cursorColumn_ = 0;  // 0: not known
  std::optional<unsigned char> attribute_;
  CursorLook look_ = CursorLook::asFound;
};

}  // namespace pickmate
