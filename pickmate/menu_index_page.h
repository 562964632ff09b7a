// The page that shows every menu shot by name: index.html with the pictures,
// or index.txt with every screen's text under its name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "built_menus.h"
#include "every_menu_shot.h"
#include "screen_file.h"

namespace pickmate {

// Writes the page into the folder, each menu under the name it goes by:
// "Main menu: HEADING", "F3 Accounts: HEADING". Throws std::runtime_error
// naming the file when it cannot be written.
void writeMenuIndex(const std::filesystem::path& folder, const std::string& programName,
                    const BuiltMenus& menus, const std::vector<MenuShot>& shots, ScreenForm form);

}  // namespace pickmate
