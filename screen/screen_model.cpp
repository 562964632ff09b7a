/*
 * Keeps the cells, cursor and colours of the text screen and changes them as text and control
 * characters come in. writeText() sends each byte either to applyControl() or to putCharacter(),
 * and both end a row through newLine(), which scrolls once the last text row is reached. A
 * listener, if set, hears of placed, erased, scrolled and cleared cells after the change.
 */
#include "screen_model.h"

namespace pickmate {

namespace {
constexpr unsigned char bell = 7, tab = 9, lineFeed = 10, cursorHome = 11, formFeed = 12,
                        carriageReturn = 13, cursorRight = 28, cursorLeft = 29, cursorUp = 30,
                        cursorDown = 31;

bool isControl(unsigned char character) {
  switch (character) {
    case bell: case tab: case lineFeed: case cursorHome: case formFeed: case carriageReturn:
    case cursorRight: case cursorLeft: case cursorUp: case cursorDown:
      return true;
    default:
      return false;
  }
}
}  // namespace

ScreenModel::ScreenModel() { fillCells(ScreenCell{' ', attribute()}); }

void ScreenModel::setCell(int row, int column, ScreenCell cell) {
  // Two bytes a cell: row 2, column 3 has index 82 and starts at byte 164.
  const std::size_t at = 2 * static_cast<std::size_t>(index(row, column));
  cells_[at] = cell.character;
  cells_[at + 1] = cell.attribute;
}

void ScreenModel::fillCells(ScreenCell cell) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) setCell(row, column, cell);
  }
}

unsigned char ScreenModel::attribute() const {
  // Foregrounds 16..31 are the colours 0..15 blinking, which is bit 7 of the attribute.
  int blink = foreground_ >= 16 ? 0x80 : 0;
  // Foreground 20 on background 1 gives 0x80 | 0x10 | 4 = 0x94, a blinking 4 on 1.
  return static_cast<unsigned char>(blink | (background_ & 7) << 4 | (foreground_ & 15));
}

void ScreenModel::clear() {
  fillCells(ScreenCell{' ', attribute()});
  row_ = 1;
  column_ = 1;
  if (listener_) listener_->screenCleared();
}

void ScreenModel::setColour(int foreground, int background) {
  foreground_ = foreground & 31;
  background_ = background & 7;
}

void ScreenModel::writeText(const Text& text) {
  // A text that does not fit into what is left of the row starts on the next
  // one, even from column 1: that is how the PC's PRINT behaves, and long
  // echoed lines rely on it.
  if (static_cast<int>(text.size()) > columns - column_ + 1) newLine();
  // Control characters count towards the length too: at column 79 two places are left, so three
  // bytes start a new row even if one is a bell.
  for (char byte : text) {
    auto character = static_cast<unsigned char>(byte);
    if (isControl(character)) {
      applyControl(character);
    } else {
      putCharacter(character);
    }
  }
}

void ScreenModel::putCharacter(unsigned char character) {
  // The wrap waits for the next character, so filling the last text row to column 80 does not
  // scroll it yet.
  if (column_ > columns) newLine();
  ScreenCell cell{character, attribute()};
  setCell(row_, column_, cell);
  if (listener_) listener_->characterPlaced(row_, column_, cell);
  ++column_;
}

void ScreenModel::applyControl(unsigned char character) {
  switch (character) {
    case bell:
      if (listener_) listener_->bellRung();
      break;
    case tab:
      // Writes at least one blank and stops at columns 9, 17 and so on: from column 3, six blanks
      // lead to column 9. At the row's end it stops without wrapping.
      do putCharacter(' ');
      while (column_ <= columns && (column_ - 1) % 8 != 0);
      break;
    case lineFeed:
    case carriageReturn:
      // Either character ends the line by itself, so a CR LF pair moves down two rows.
      newLine();
      break;
    case cursorHome:
      row_ = 1;
      column_ = 1;
      break;
    case formFeed:
      clear();
      break;
    case cursorRight:
      if (column_ < columns) ++column_;
      break;
    case cursorLeft:
      if (column_ > 1) --column_;
      if (column_ > columns) column_ = columns;
      break;
    case cursorUp:
      if (row_ > 1) --row_;
      break;
    case cursorDown:
      // Stops at the last text row; moving the cursor down never scrolls.
      if (row_ < lastTextRow) ++row_;
      break;
    default:
      break;
  }
}

void ScreenModel::newLine() {
  // Told before the cursor moves, so the listener can still read the row that ended.
  if (listener_) listener_->lineEnded();
  column_ = 1;
  if (row_ < lastTextRow) {
    ++row_;
  } else {
    scrollUp();
  }
}

void ScreenModel::scrollUp() {
  for (int row = 1; row < lastTextRow; ++row) {
    // Goes from the top down, so each row is copied before it is overwritten.
    for (int column = 1; column <= columns; ++column) setCell(row, column, cell(row + 1, column));
  }
  for (int column = 1; column <= columns; ++column) setCell(lastTextRow, column, ScreenCell{' ', attribute()});
  if (listener_) listener_->rowsScrolled();
}

void ScreenModel::eraseBackwards() {
  // From column 81, a full row, this steps to 80 and blanks its last character. At row 1, column 1
  // nothing happens.
  if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = columns;
  } else {
    return;
  }
  ScreenCell blank{' ', attribute()};
  setCell(row_, column_, blank);
  if (listener_) listener_->characterErased(row_, column_);
}

Text ScreenModel::rowText(int row) const {
  Text text;
  for (int column = 1; column <= columns; ++column) text += static_cast<char>(cell(row, column).character);
  return text;
}

}  // namespace pickmate
