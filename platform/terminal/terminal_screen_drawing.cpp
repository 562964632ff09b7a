/*
 * Draws the console's screen model through the renderer, reading cells and cursor afresh for each
 * frame; the console is held by reference and must outlive this object.
 */
#include "terminal_screen_drawing.h"

#include <algorithm>

namespace pickmate {

TerminalScreenDrawing::TerminalScreenDrawing(const ScreenConsole& console, RendererStyle style)
    : console_(console), renderer_(std::move(style), console.cursorStartLine(), console.cursorStopLine()) {}

CursorPlace TerminalScreenDrawing::cursor() const {
  const ScreenModel& screen = console_.screen();
  return CursorPlace{screen.cursorRow(), screen.cursorColumn(), console_.cursorStartLine(), console_.cursorStopLine()};
}

std::string TerminalScreenDrawing::frame() { return renderer_.frame(console_.screen().view(), cursor()); }

std::string TerminalScreenDrawing::finish() {
  // A last frame goes ahead of the leaving bytes, so changes since the previous one still show.
  std::string out = frame();
  return out + renderer_.leave(cursor());
}

void TerminalScreenDrawing::fitRows(int terminalRows) {
  renderer_.showRows(1, std::clamp(terminalRows, TerminalRenderer::fewestShown.rows, ScreenModel::rows));
}

}  // namespace pickmate
