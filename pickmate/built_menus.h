// The menus a built menu program holds, read from the records the builder
// patched into it: the main menu and each sub-menu that a choice of the main
// menu opens, with the texts the user sees on them.
#pragma once

#include <string>
#include <vector>

namespace pickmate {

struct BuiltMenu {
  int number = 0;        // 0 for the main menu, else the main-menu choice that opens it (1..10)
  std::string heading;   // CP437, without the blanks that centre it
  std::string openedBy;  // the text of that main-menu choice; empty for the main menu
};

struct BuiltMenus {
  std::string title;             // the title line, CP437, without its centring blanks
  std::vector<BuiltMenu> menus;  // the main menu first, then the sub-menus by number
};

// Reads them from the first bytes of a menu program (the builder reaches no
// further than its first 32,768); throws std::runtime_error when the bytes
// hold no patch table that leads to whole records.
BuiltMenus readBuiltMenus(const std::string& program);

}  // namespace pickmate
