// The programs' screen model drawn on the terminal: what the model tells of
// its changes (a scroll, a clear, a beep) goes to the renderer, which costs
// less than drawing the changed rows again, and each frame draws the model
// as it is, with the console's cursor.
#pragma once

#include "screen_console.h"
#include "terminal_presentation.h"
#include "terminal_renderer.h"

namespace pickmate {

class TerminalScreenDrawing : public TerminalPresentation {
 public:
  TerminalScreenDrawing(const ScreenConsole& console, RendererStyle style);

  std::string frame() override;
  std::string finish() override;

  // The renderer, for what only a terminal does (a stop, a resize, the hand-over to lines).
  TerminalRenderer& renderer() { return renderer_; }
  CursorPlace cursor() const;
  // As many rows as the terminal has, up to the 25 of the screen.
  void fitRows(int terminalRows);

  void characterPlaced(int, int, ScreenCell) override {}
  void characterErased(int, int) override {}
  void lineEnded() override {}
  void rowsScrolled() override { renderer_.rowsScrolled(console_.screen().attribute()); }
  void screenCleared() override { renderer_.screenCleared(console_.screen().attribute()); }
  void bellRung() override { renderer_.bellRung(); }

 private:
  const ScreenConsole& console_;
  TerminalRenderer renderer_;
};

}  // namespace pickmate
