// What the user did with the mouse over a text screen, as a terminal reports
// it and the emulated PC's mouse driver takes it.
#pragma once

namespace pickmate {

struct MouseReport {
  int row = 0, column = 0;  // 0-based text cell
  int button = 0;           // 0 left, 1 middle, 2 right, 3 none (a move with no button held)
  bool pressed = false;     // false: released
  bool moved = false;       // a move, not a press or release
};

}  // namespace pickmate
