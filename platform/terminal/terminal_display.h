// The preview's display on the user's terminal (screen_display.h): the
// emulated PC's screen drawn by the renderer, the keys given as the PC's
// keyboard gives them, Ctrl-C too, and the mouse's SGR reports. One key is
// the display's own and never reaches the PC: Ctrl-] (as telnet's escape),
// which DOS menus and terminals leave free; it ends the display. Like the
// programs' console it follows its terminal: every resize redraws; at 80x24
// it shows the 24 rows that hold the row in use (rows 2 to 25 while the
// program hides its cursor, as the menu does, so only the menu's top frame
// row is left out; with the cursor shown, rows 1 to 24 until it reaches row
// 25); a terminal smaller than that shows a notice of the size it needs,
// and the screen again the moment it has it; Ctrl-Z gives the terminal back
// and stops, and a continue redraws. The terminal's own cursor stays hidden.
#pragma once

#include <array>
#include <optional>

#include "screen_display.h"
#include "terminal_renderer.h"
#include "terminal_session.h"
#include "terminal_traits.h"

namespace pickmate {

// Whether standard input and output can be a display.
struct StandardTerminal {
  bool inputIsTerminal = false;
  bool outputIsTerminal = false;
  bool takesEscapeSequences = false;  // TERM set, and not "dumb"
  bool colour = true;                 // false: NO_COLOR, attributes shown as on a monochrome display
  bool serves() const { return inputIsTerminal && outputIsTerminal && takesEscapeSequences; }
};
StandardTerminal standardTerminal();

class TerminalDisplay : public ScreenDisplay {
 public:
  // Ctrl-] (the character 1Dh), the key that ends the display.
  static inline const KeyWord exitKey = keyWordOfCharacter(0x1D);

  // Standard input and output, drawn as the environment asks; see standardTerminal() first.
  TerminalDisplay();
  // Any pair of descriptors (tests use a pseudo-terminal); the display does not close them.
  TerminalDisplay(int input, int output, const TerminalTraits& traits);
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  void show(const ScreenView& screen, const ScreenState& state) override;
  void ringBell() override { bellWaiting_ = true; }
  void showNote(NoteRow row, const Text& note) override;
  void followMouse(bool on) override;
  std::optional<UserInput> waitForInput(std::chrono::milliseconds timeout,
                                        std::span<const int> alsoWake = {}) override;
  void close() override;

 private:
  // An ending signal: ProgramEnd. (The exit key ends the display where the keys are taken.)
  void checkEnd() const;
  // Takes the stops, continues and resizes that came.
  void followTerminal();
  // The last screen shown, drawn as the terminal can show it now.
  void draw();
  void fitWindow(int terminalRows);
  CursorPlace cursor() const;

  TerminalSession session_;
  TerminalRenderer renderer_;
  std::optional<ScreenView> screen_;
  ScreenState state_;
  std::array<Text, 2> notes_{};  // NoteRow::first, NoteRow::last
  bool bellWaiting_ = false;
  bool noticeShown_ = false;
  bool mouseFollowed_ = false;
  bool closed_ = false;
};

}  // namespace pickmate
