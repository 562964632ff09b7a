/*
 * Turns pointer moves made by the host into the state that the INT 33h calls report. move stores
 * the position and counts a press for a button that goes down; presses reports one button's count
 * and clears it. show and hide step a level that show never raises above 0, so two hides need two
 * shows.
 */
#include "mouse_driver.h"

#include <limits>

namespace pickmate::pc {

namespace {
constexpr int unitsPerCell = 8;
}

void MouseDriver::move(int row, int column, int buttons) {
  for (int button = 0; button < 2; ++button) {
    const int bit = 1 << button;
    // Compared with the buttons of the previous move, so a held button counts once: 1 and then 3
    // adds a press for bit 1 alone.
    if ((buttons & bit) && !(state_.buttons & bit)) {
      ++state_.presses[button];
      state_.lastPress[button] = {column * unitsPerCell, row * unitsPerCell};
    }
  }
  state_.x = column * unitsPerCell;
  state_.y = row * unitsPerCell;
  state_.buttons = buttons;
}

void MouseDriver::reset(Registers& r) {
  state_.shownLevel = -1;
  state_.presses = {};
  r.ax = 0xFFFF;  // installed
  r.bx = 2;       // buttons
}

void MouseDriver::show(Registers&) {
  if (state_.shownLevel < 0) ++state_.shownLevel;
}

void MouseDriver::hide(Registers&) {
  // A program that hides the pointer without end keeps it hidden, and the counter in range.
  if (state_.shownLevel > std::numeric_limits<int>::min()) --state_.shownLevel;
}

void MouseDriver::positionAndButtons(Registers& r) {
  r.bx = state_.buttons;
  r.cx = state_.x;
  r.dx = state_.y;
}

void MouseDriver::presses(Registers& r) {
  const int button = r.bx & 1;
  r.ax = state_.buttons;
  r.bx = state_.presses[button];
  r.cx = state_.lastPress[button][0];
  r.dx = state_.lastPress[button][1];
  state_.presses[button] = 0;
}

}  // namespace pickmate::pc
