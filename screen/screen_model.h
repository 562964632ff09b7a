// The 80x25 text screen and its rules, kept once for every console: where
// text goes, how it wraps at column 80, how rows 1 to 24 scroll, which
// control characters act. The terminal console and the in-memory console
// both write through this model; the terminal only mirrors it.
#pragma once

#include <array>
#include <cstdint>

#include "console.h"
#include "screen_cell.h"
#include "screen_view.h"
#include "text.h"

namespace pickmate {

// What a presentation needs to hear beyond the cells themselves.
class ScreenListener {
 public:
  virtual ~ScreenListener() = default;
  virtual void characterPlaced(int row, int column, ScreenCell cell) = 0;  // 1-based
  // A cell blanked by eraseBackwards; a stream of lines shows nothing for it.
  virtual void characterErased(int row, int column) = 0;
  virtual void lineEnded() = 0;       // a newLine, a line-end character or a wrap at column 80
  virtual void rowsScrolled() = 0;    // rows 1 to 24 moved up by one
  virtual void screenCleared() = 0;
  virtual void bellRung() = 0;
};

class ScreenModel {
 public:
  static constexpr int columns = screenColumns;
  static constexpr int rows = screenRows;
  static constexpr int lastTextRow = textRows;

  ScreenModel();

  void setListener(ScreenListener* listener) { listener_ = listener; }

  void clear();
  void setColour(int foreground, int background);
  void writeText(const Text& text);
  void newLine();
  // Takes back the last character of an edited line: the cursor steps left
  // (to column 80 of the row above from column 1) and the cell is blanked.
  void eraseBackwards();

  int foreground() const { return foreground_; }
  int background() const { return background_; }
  unsigned char attribute() const;
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  ScreenCell cell(int row, int column) const { return view().cell(row, column); }
  // The cells as video memory would hold them, for a presentation that draws a whole screen.
  ScreenView view() const { return ScreenView(cells_); }
  // The characters of a row as CP437 bytes, trailing blanks included.
  Text rowText(int row) const;

 private:
  static int index(int row, int column) { return (row - 1) * columns + (column - 1); }
  void putCharacter(unsigned char character);
  void applyControl(unsigned char character);
  void scrollUp();

  void setCell(int row, int column, ScreenCell cell);
  void fillCells(ScreenCell cell);

  std::array<std::uint8_t, ScreenView::byteCount> cells_;  // character, attribute, row by row
  int row_ = 1;
  int column_ = 1;  // 81 means the row is full and the next character wraps
  int foreground_ = 7;
  int background_ = 0;
  ScreenListener* listener_ = nullptr;
};

}  // namespace pickmate
