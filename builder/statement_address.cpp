/*
 * Turns a definition line's key into an address. addressOf tries the fixed words first, then uses
 * the key's length to tell a main menu key from a sub-menu key; menuStatement reads the menu part
 * of both. A rejected key comes back as an ordinary address that carries the text to show and its
 * column.
 */
#include "statement_address.h"

#include "definition_line.h"
#include "menu_model.h"

namespace pickmate {

namespace {

constexpr std::size_t subMenuKeyLength = 5;  // shorter: main menu; longer: sub-menu; exactly: an error
constexpr int menuPartColumn = 4;           // a sub-menu key's menu part starts at its fourth character

// The kind stays at its default, which is already syntaxError.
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

}  // namespace

StatementAddress addressOf(const Text& key) {
  StatementAddress address;
  // The words must be compared before the length: TITLE has five characters and would be refused,
  // TEXT has four and would pass for a main menu key.
  if (key == "TITLE") address.kind = StatementKind::title;
  else if (key == "SUBTL") address.kind = StatementKind::subtitle;
  else if (key == "TEXT") address.kind = StatementKind::text;
  else if (key == "BORDER") address.kind = StatementKind::border;
  else if (key == "BLOCK") address.kind = StatementKind::block;
  else if (key == "EXIT") address.kind = StatementKind::exit;
  else if (key.size() < subMenuKeyLength) return menuStatement(mainMenu, key, 1);
  else if (key.size() == subMenuKeyLength) return syntaxError(key, 1);
  else {
    int menu = keyNumber(key);
    if (menu < 1 || menu > subMenuCount) return syntaxError(key, 1);
    // At least six characters are left here, so the menu part has three or more.
    return menuStatement(menu, key.substr(3), menuPartColumn);
  }
  return address;
}

bool switchesExitOff(const Text& value) {
  Text second = middle(value, 2, 1);
  return second == "F" || second == "f";
}

}  // namespace pickmate
