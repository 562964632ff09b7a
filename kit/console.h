// The text console both programs talk to: an 80x25 PC colour text screen and
// its keyboard. The program logic sees only this interface; the terminal and
// the in-memory screen for tests implement it.
#pragma once

#include <optional>

#include "key_word.h"
#include "text.h"

namespace pickmate {

constexpr int textRows = 24;  // row 25 is the function-key row and never receives text

class Console {
 public:
  virtual ~Console() = default;

  virtual void clearScreen() = 0;
  // Foreground 0..31 (16..31 blinking), background 0..7; an empty value keeps the current one.
  virtual void setColour(std::optional<int> foreground, std::optional<int> background = std::nullopt) = 0;
  virtual void setCursorShape(int startLine, int stopLine) = 0;
  virtual void setFunctionKeyText(int keyNumber, const Text& text) = 0;
  virtual void hideFunctionKeyLine() = 0;
  virtual void writeText(const Text& text) = 0;
  virtual void newLine() = 0;
  virtual bool keyAvailable() = 0;
  // The next key as the PC's keyboard gives it (key_word.h); nothing when no key is waiting.
  virtual std::optional<KeyWord> readKey() = 0;
  virtual void beep() = 0;

  // Sleeps until a key is waiting, without using the processor meanwhile.
  virtual void sleepUntilKeyAvailable() = 0;
  // The options program's edited line input.
  virtual Text readLine() = 0;
  // 1-based column of the cursor; 81 when a row was just filled to its end.
  virtual int cursorColumn() const = 0;

  // Every way out of a program ends here: function-key row blanked, cursor
  // shape and colours as they were at the start, text left on the screen.
  virtual void restore() = 0;
};

}  // namespace pickmate
