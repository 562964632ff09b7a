#include "statement_rules.h"

#include <array>
#include <string>

namespace pickmate {

namespace {

constexpr std::size_t subMenuKeyLength = 5;  // shorter: main menu; longer: sub-menu; exactly: an error
constexpr int menuPartColumn = 4;           // a sub-menu key's menu part starts at its fourth character

void setTitle(MenuModel& model, const StatementAddress&, const DefinitionLine& parts) {
  model.setTitle(parts.value, parts.attribute);
}
void setSubtitle(MenuModel& model, const StatementAddress&, const DefinitionLine& parts) {
  model.setSubtitle(parts.value, parts.attribute);
}
void setTextColour(MenuModel& model, const StatementAddress&, const DefinitionLine& parts) {
  model.setScreenAttribute(ScreenAttribute::text, parts.attribute);
}
void setBorderColour(MenuModel& model, const StatementAddress&, const DefinitionLine& parts) {
  model.setScreenAttribute(ScreenAttribute::border, parts.attribute);
}
void setBlockColour(MenuModel& model, const StatementAddress&, const DefinitionLine& parts) {
  model.setScreenAttribute(ScreenAttribute::block, parts.attribute);
}
void setExit(MenuModel& model, const StatementAddress&, const DefinitionLine& parts) {
  if (switchesExitOff(parts.value)) model.clearExitFlag();
}
void setHeading(MenuModel& model, const StatementAddress& address, const DefinitionLine& parts) {
  model.setHeading(address.menu, parts.value, parts.attribute);
}
void defineChoice(MenuModel& model, const StatementAddress& address, const DefinitionLine& parts) {
  model.defineChoice(address.menu, address.choice, parts.value);
}

int titleColour(const MenuModel& model, const StatementAddress&) { return model.titleAttr; }
int subtitleColour(const MenuModel& model, const StatementAddress&) { return model.subtitleAttr; }
int textColour(const MenuModel& model, const StatementAddress&) { return model.textAttr; }
int borderColour(const MenuModel& model, const StatementAddress&) { return model.borderAttr; }
int blockColour(const MenuModel& model, const StatementAddress&) { return model.blockAttr; }
int headingColour(const MenuModel& model, const StatementAddress& address) { return model.headAttr(address.menu); }

// In the order of StatementKind, which is the order the fixed keys are compared in.
const std::array<StatementRule, 8> rules{{
    {StatementKind::title, "TITLE", true, true, titleMaximum, setTitle, titleColour},
    {StatementKind::subtitle, "SUBTL", true, true, titleMaximum, setSubtitle, subtitleColour},
    {StatementKind::text, "TEXT", true, false, 0, setTextColour, textColour},
    {StatementKind::border, "BORDER", true, false, 0, setBorderColour, borderColour},
    {StatementKind::block, "BLOCK", true, false, 0, setBlockColour, blockColour},
    {StatementKind::exit, "EXIT", false, true, 0, setExit, nullptr},
    {StatementKind::heading, "", true, true, headingMaximum, setHeading, headingColour},
    {StatementKind::choice, "", false, true, choiceTextMaximum, defineChoice, nullptr},
}};

StatementAddress syntaxError(const Text& shown, int column) {
  StatementAddress address;
  address.errorKey = shown;
  address.errorColumn = column;
  return address;
}

StatementAddress menuStatement(int menu, const Text& menuPart, int column) {
  StatementAddress address;
  address.menu = menu;
  if (menuPart == "HEAD") {
    address.kind = StatementKind::heading;
    return address;
  }
  int choice = keyNumber(menuPart);
  if (choice < 1 || choice > choicesPerMenu) return syntaxError(menuPart, column);
  address.kind = StatementKind::choice;
  address.choice = choice;
  return address;
}

Text twoDigitNumber(int number) { return Text(number < 10 ? "0" : "") + std::to_string(number); }

}  // namespace

const StatementRule& ruleOf(StatementKind kind) { return rules.at(static_cast<std::size_t>(kind)); }

StatementAddress addressOf(const Text& key) {
  for (const StatementRule& rule : rules) {
    if (!rule.key.empty() && key == rule.key) {
      StatementAddress address;
      address.kind = rule.kind;
      return address;
    }
  }
  if (key.size() < subMenuKeyLength) return menuStatement(mainMenu, key, 1);
  if (key.size() == subMenuKeyLength) return syntaxError(key, 1);
  int menu = keyNumber(key);
  if (menu < 1 || menu > subMenuCount) return syntaxError(key, 1);
  return menuStatement(menu, key.substr(menuPartColumn - 1), menuPartColumn);
}

Text choiceKey(int menu, int choice) {
  Text tag = "F" + twoDigitNumber(choice);
  return menu == mainMenu ? tag : "F" + twoDigitNumber(menu) + tag;
}

Text whatIsSet(const StatementAddress& address) {
  const Text label = "F" + std::to_string(address.choice);
  const Text subMenu = "sub-menu " + std::to_string(address.menu);
  switch (address.kind) {
    case StatementKind::title: return "the title";
    case StatementKind::subtitle: return "the subtitle";
    case StatementKind::text: return "the colour of the choices";
    case StatementKind::border: return "the colour of the frame";
    case StatementKind::block: return "the colour of the block";
    case StatementKind::exit: return "the exit";
    case StatementKind::heading: return address.menu == mainMenu ? "the main menu's heading" : subMenu + "'s heading";
    case StatementKind::choice:
      return address.menu == mainMenu ? "main-menu choice " + label : "choice " + label + " of " + subMenu;
    case StatementKind::syntaxError: break;
  }
  return "nothing";
}

bool switchesExitOff(const Text& value) {
  Text second = middle(value, 2, 1);
  return second == "F" || second == "f";
}

}  // namespace pickmate
