// Where the user is in the menu program waiting on the emulated PC: the menu
// shown and the choice under the block, read from the program's own
// variables where this build's menu program keeps them; and the set-up that
// brings a menu program up there again through its own ways back, the "Fnn"
// of a sub-menu's restart line and the last choice it keeps at 40:F0.
#pragma once

#include <cstdint>
#include <optional>

#include "emulated_pc.h"

namespace pickmate::pc {

struct MenuPosition {
  int menu = 0;    // 0 for the main menu, else the sub-menu's number
  int choice = 0;  // the choice under the block, 1..10; 0 in a menu without any
  // What the record at 40:F0 must carry for the program to take it as its own.
  char letter = 0;
  std::uint16_t pathSum = 0;
  bool operator==(const MenuPosition&) const = default;
};

// Nothing when the program on the PC is no menu program of this build's
// template, whose variables would lie elsewhere.
std::optional<MenuPosition> menuPositionOf(const EmulatedPc& pc);

// The set-up with the command tail and the record at 40:F0 that start the
// menu program at the position; the rest of 40:F0 stays as given.
PcSetup setupAtPosition(PcSetup setup, const MenuPosition& position);

}  // namespace pickmate::pc
