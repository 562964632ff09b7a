#include "terminal_line_stream.h"

#include <utility>

#include "cp437.h"

namespace pickmate {

namespace {

// A stream can take its lines at any time; a few pages at once keep the
// write calls few and the memory small whatever the length of the input echoed.
constexpr std::size_t largeFrame = 64 * 1024;

}  // namespace

void TerminalLineStream::characterPlaced(int, int, ScreenCell cell) {
  pending_ += cp437Glyph(cell.character);
  lineOpen_ = true;
}

void TerminalLineStream::lineEnded() {
  pending_ += '\n';
  lineOpen_ = false;
}

void TerminalLineStream::screenCleared() {
  if (lineOpen_) lineEnded();
}

bool TerminalLineStream::frameIsLarge() const { return pending_.size() >= largeFrame; }

std::string TerminalLineStream::frame() { return std::exchange(pending_, std::string()); }

std::string TerminalLineStream::finish() {
  // A program that ends in the middle of a line (Ctrl-Break at a prompt) still leaves whole lines.
  if (lineOpen_) lineEnded();
  return frame();
}

}  // namespace pickmate
