// The builder's in-memory form of one menu system's definition: filled line
// by line from the definition file, then written into the menu program and
// used to name the batch files.
#pragma once

#include <array>

#include "menu_system.h"
#include "patch_layout.h"
#include "text.h"

namespace pickmate {

constexpr int mainMenu = 0;
constexpr int menuCount = patchLayout::menuCount;
constexpr int subMenuCount = menuCount - 1;
constexpr int choicesPerMenu = patchLayout::choiceCount;

namespace mark {
constexpr int none = patchLayout::markNone;
constexpr int choice = patchLayout::markTask;
constexpr int opensSubMenu = patchLayout::markSubmenu;
}  // namespace mark

constexpr std::size_t titleMaximum = 46;
constexpr std::size_t headingMaximum = 70;
constexpr std::size_t choiceTextMaximum = 30;

enum class ScreenAttribute { text, border, block };

struct MenuEntry {
  Text headText;
  int headAttr = defaultAttr::heading;
  std::array<int, choicesPerMenu + 1> itemMark{};  // index 1..10; 0 unused
  std::array<Text, choicesPerMenu + 1> itemText{};

  bool operator==(const MenuEntry&) const = default;
};

// Attributes, marks and the exit flag are kept as integers but always hold byte values.
struct MenuModel {
  Text titleText;
  int titleAttr = defaultAttr::title;
  Text subtitleText;
  int subtitleAttr = defaultAttr::title;
  int textAttr = defaultAttr::text;
  int borderAttr = defaultAttr::border;
  int blockAttr = defaultAttr::block;
  int exitFlag = exitAllowed;
  std::array<MenuEntry, menuCount> menus{};

  int itemMark(int menu, int choice) const { return menus.at(menu).itemMark.at(choice); }
  const Text& itemText(int menu, int choice) const { return menus.at(menu).itemText.at(choice); }
  const Text& headText(int menu) const { return menus.at(menu).headText; }
  int headAttr(int menu) const { return menus.at(menu).headAttr; }

  void setMenuDefaults();
  void setTitle(const Text& text, int attr);
  void setSubtitle(const Text& text, int attr);
  void setScreenAttribute(ScreenAttribute which, int attr);
  void setHeading(int menu, const Text& text, int attr);
  void defineChoice(int menu, int choice, const Text& text);
  void clearExitFlag() { exitFlag = 0; }

  bool operator==(const MenuModel&) const = default;
};

}  // namespace pickmate
