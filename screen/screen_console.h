// The part of a console that is the same for every screen: the screen rules
// (through ScreenModel), the key wait, the edited line input and the
// Ctrl-Break check. A concrete console adds where keys come from and how the
// screen is shown.
#pragma once

#include <array>

#include "console.h"
#include "failure.h"
#include "menu_system.h"
#include "screen_model.h"

namespace pickmate {

class ScreenConsole : public Console {
 public:
  void clearScreen() override;
  void setColour(std::optional<int> foreground, std::optional<int> background = std::nullopt) override;
  void setCursorShape(int startLine, int stopLine) override;
  void setFunctionKeyText(int keyNumber, const Text& text) override;
  void hideFunctionKeyLine() override;
  void writeText(const Text& text) override;
  void newLine() override;
  Text readLine() override;
  int cursorColumn() const override { return screen_.cursorColumn(); }

  const ScreenModel& screen() const { return screen_; }
  int cursorStartLine() const { return cursorStart_; }
  int cursorStopLine() const { return cursorStop_; }
  bool functionKeyLineShown() const { return functionKeyLineShown_; }
  const Text& functionKeyText(int keyNumber) const { return functionKeyTexts_.at(keyNumber - 1); }

 protected:
  static constexpr std::size_t maximumLineLength = longestLineCharacters;

  ScreenModel& mutableScreen() { return screen_; }
  // True once Ctrl-Break was pressed; the next output or key wait then ends the program.
  virtual bool breakRequested() = 0;
  // The exit status of an end by Ctrl-Break: which signal, when one came from outside.
  virtual int breakStatus() const { return exitStatus::interrupted; }
  // Called after every change of the screen or cursor, so a presentation can catch up.
  virtual void screenChanged() {}
  // Ends the program when Ctrl-Break was pressed.
  void checkBreak();

 private:
  ScreenModel screen_;
  int cursorStart_ = 6;
  int cursorStop_ = 7;
  bool functionKeyLineShown_ = true;
  std::array<Text, 10> functionKeyTexts_{};
};

}  // namespace pickmate
