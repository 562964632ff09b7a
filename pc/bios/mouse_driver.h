// A Microsoft-compatible mouse driver behind INT 33h, with a two-button
// mouse: position in the driver's units (8 a text cell), buttons, the press
// counters and the show/hide level. Whoever runs the PC moves the mouse.
#pragma once

#include <array>

#include "registers.h"

namespace pickmate::pc {

struct MouseState {
  int x = 0, y = 0;  // in the driver's units: 8 per text cell
  int buttons = 0;   // bit 0 left, bit 1 right
  std::array<int, 2> presses{};
  std::array<std::array<int, 2>, 2> lastPress{};
  int shownLevel = -1;  // the driver's show/hide counter; 0 shows the pointer
};

class MouseDriver {
 public:
  // Without the driver INT 33h points nowhere, and a call to it stops the program.
  explicit MouseDriver(bool installed) : installed_(installed) {}
  bool installed() const { return installed_; }

  // The pointer over text cell (row, column), 0-based, with these buttons held.
  void move(int row, int column, int buttons);
  const MouseState& state() const { return state_; }

  // INT 33h
  void reset(Registers& registers);
  void show(Registers& registers);
  void hide(Registers& registers);
  void positionAndButtons(Registers& registers);
  void presses(Registers& registers);

 private:
  bool installed_;
  MouseState state_;
};

}  // namespace pickmate::pc
