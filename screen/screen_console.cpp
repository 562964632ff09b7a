/*
 * Passes output on to the screen model and calls screenChanged() once cells or cursor have
 * changed. Clearing, writing and ending a line check for Ctrl-Break first, so a break throws
 * ProgramEnd before the screen is touched. Line input echoes through the same model, which keeps
 * the text returned and the cells shown in step.
 */
#include "screen_console.h"

#include "console_kit.h"
#include "failure.h"

namespace pickmate {

void ScreenConsole::checkBreak() {
  if (breakRequested()) throw ProgramEnd{breakStatus()};
}

void ScreenConsole::clearScreen() {
  checkBreak();
  screen_.clear();
  screenChanged();
}

void ScreenConsole::setColour(std::optional<int> foreground, std::optional<int> background) {
  // A colour not given keeps its present value. No cell changes until something is written, so
  // screenChanged() is not called.
  screen_.setColour(foreground.value_or(screen_.foreground()), background.value_or(screen_.background()));
}

void ScreenConsole::setCursorShape(int startLine, int stopLine) {
  cursorStart_ = startLine;
  cursorStop_ = stopLine;
  screenChanged();
}

void ScreenConsole::setFunctionKeyText(int keyNumber, const Text& text) {
  // Other key numbers are ignored here, whereas functionKeyText() throws for them through at().
  if (keyNumber >= 1 && keyNumber <= 10) functionKeyTexts_[keyNumber - 1] = text;
}

void ScreenConsole::hideFunctionKeyLine() {
  functionKeyLineShown_ = false;
  screenChanged();
}

void ScreenConsole::writeText(const Text& text) {
  checkBreak();
  screen_.writeText(text);
  screenChanged();
}

void ScreenConsole::newLine() {
  checkBreak();
  screen_.newLine();
  screenChanged();
}

Text ScreenConsole::readLine() {
  Text line;
  for (;;) {
    checkBreak();
    const KeyWord pressed = readKeyPress(*this);
    const unsigned char character = characterOf(pressed);
    if (character != 0) {
      if (character == '\r') break;
      if (character == characterOf(keyWord::backspace)) {
        if (!line.empty()) {
          line.pop_back();
          screen_.eraseBackwards();
        }
      } else if (character == characterOf(keyWord::escape)) {
        // One cell is taken back for each character typed, so a prompt before the line stays.
        for (; !line.empty(); line.pop_back()) screen_.eraseBackwards();
      } else if (character >= 32 && character <= 126 && line.size() < maximumLineLength) {
        const Text typed(1, static_cast<char>(character));
        line += typed;
        screen_.writeText(typed);
      }
    } else if (pressed == keyWord::left && !line.empty()) {
      line.pop_back();
      screen_.eraseBackwards();
    }
    screenChanged();
  }
  newLine();
  return line;
}

}  // namespace pickmate
