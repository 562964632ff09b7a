#include "terminal_line_stream.h"

#include <algorithm>
#include <utility>

namespace pickmate {

namespace {

// A stream can take its lines at any time; a few pages at once keep the
// write calls few and the memory small whatever the length of the input echoed.
constexpr std::size_t largeFrame = 64 * 1024;

}  // namespace

void TerminalLineStream::characterPlaced(int, int, ScreenCell cell) {
  pending_ += glyphs_.glyph(cell.character);
  lineOpen_ = true;
}

void TerminalLineStream::lineEnded() {
  pending_ += '\n';
  lineOpen_ = false;
}

void TerminalLineStream::screenCleared() {
  if (lineOpen_) lineEnded();
}

void TerminalLineStream::bellRung() {
  if (onTerminal_) pending_ += '\a';
}

void TerminalLineStream::characterErased(int, int) {
  if (onTerminal_ && lineOpen_) pending_ += "\b \b";
}

void TerminalLineStream::takeOver(const ScreenModel& screen) {
  for (int row = 1; row <= screen.cursorRow(); ++row) {
    const bool cursorRow = row == screen.cursorRow();
    Text text = screen.rowText(row);
    if (cursorRow) {
      text.resize(static_cast<std::size_t>(std::min(screen.cursorColumn(), ScreenModel::columns + 1) - 1));
    } else {
      while (!text.empty() && text.back() == ' ') text.pop_back();
    }
    for (char character : text) characterPlaced(row, 0, ScreenCell{static_cast<unsigned char>(character), 0});
    if (!cursorRow) lineEnded();
  }
}

bool TerminalLineStream::frameIsLarge() const { return pending_.size() >= largeFrame; }

std::string TerminalLineStream::frame() { return std::exchange(pending_, std::string()); }

std::string TerminalLineStream::finish() {
  // A program that ends in the middle of a line (Ctrl-Break at a prompt) still leaves whole lines.
  if (lineOpen_) lineEnded();
  return frame();
}

}  // namespace pickmate
