// Every menu of a built menu program shot in one run of the emulated PC, as
// a user opens them: the main menu as the program starts, each sub-menu
// after its function key from the main menu, and Esc back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "built_menus.h"
#include "emulated_pc.h"
#include "screen_file.h"

namespace pickmate {

struct MenuShot {
  BuiltMenu menu;
  std::string keys;  // what the user presses from the start, as --keys writes it: "" or "F3"
  std::string file;  // its name in the folder: main.png, F03.png ...
  std::string text;  // the screen in UTF-8, for the index of the text form
};

// Shoots each menu into the folder. Throws std::runtime_error naming the
// menu when the program ends or stops on the way, or a file cannot be written.
std::vector<MenuShot> shootEveryMenu(pc::EmulatedPc& pc, const BuiltMenus& menus, ScreenForm form,
                                     const std::filesystem::path& folder);

}  // namespace pickmate
