/*
 * Applies the definition to the model one call at a time; a repeated call replaces the earlier
 * text. Texts are cut to their maximum and colours reduced to a byte before they are stored. Menu
 * and choice numbers index through at(), so one past the end throws std::out_of_range.
 */
#include "menu_model.h"

namespace pickmate {

namespace {

// An attribute of 0 means the line gave none, so the field keeps its colour.
void updateAttribute(int& field, int attr) {
  // Zero is tested before the mask: 263 is stored as 7, but 256 is stored as 0.
  if (attr != 0) field = attr & 0xFF;
}

Text cut(const Text& text, std::size_t maximum) { return text.substr(0, maximum); }

}  // namespace

// Resets colours only; texts, marks and the exit flag stay as they are.
void MenuModel::setMenuDefaults() {
  const MenuModel defaults;
  titleAttr = defaults.titleAttr;
  subtitleAttr = defaults.subtitleAttr;
  textAttr = defaults.textAttr;
  borderAttr = defaults.borderAttr;
  blockAttr = defaults.blockAttr;
  for (MenuEntry& menu : menus) menu.headAttr = MenuEntry().headAttr;
}

void MenuModel::setTitle(const Text& text, int attr) {
  titleText = cut(text, titleMaximum);
  updateAttribute(titleAttr, attr);
}

void MenuModel::setSubtitle(const Text& text, int attr) {
  subtitleText = cut(text, titleMaximum);
  updateAttribute(subtitleAttr, attr);
}

void MenuModel::setScreenAttribute(ScreenAttribute which, int attr) {
  switch (which) {
    case ScreenAttribute::text: updateAttribute(textAttr, attr); break;
    case ScreenAttribute::border: updateAttribute(borderAttr, attr); break;
    case ScreenAttribute::block: updateAttribute(blockAttr, attr); break;
  }
}

void MenuModel::setHeading(int menu, const Text& text, int attr) {
  MenuEntry& entry = menus.at(menu);
  entry.headText = cut(text, headingMaximum);
  updateAttribute(entry.headAttr, attr);
}

void MenuModel::defineChoice(int menu, int choice, const Text& text) {
  MenuEntry& entry = menus.at(menu);
  entry.itemMark.at(choice) = mark::choice;
  // The last call decides the mark: defining main-menu choice 3 after a choice of sub-menu 3 puts
  // mark::choice back.
  entry.itemText.at(choice) = cut(text, choiceTextMaximum);
  // A choice of sub-menu m makes main-menu choice m the way into that sub-menu.
  if (menu != mainMenu) menus[mainMenu].itemMark.at(menu) = mark::opensSubMenu;
}

}  // namespace pickmate
