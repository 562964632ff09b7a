// The rules of every statement of a definition, in one table that the
// reader and a check both use: its key, what it sets in the menu model, whether
// it reads a colour and a value, and the field its text fills. What a key
// addresses (a field of the whole menu system, the heading or a choice of
// one menu, or nothing: a syntax error) is read here too.
#pragma once

#include <cstddef>
#include <string_view>

#include "definition_line.h"
#include "menu_model.h"
#include "text.h"

namespace pickmate {

enum class StatementKind { title, subtitle, text, border, block, exit, heading, choice, syntaxError };

struct StatementAddress {
  StatementKind kind = StatementKind::syntaxError;
  int menu = 0;    // heading and choice: 0 the main menu, 1..10 a sub-menu
  int choice = 0;  // choice: 1..10
  Text errorKey;   // syntax error: the key, or a sub-menu key's menu part
  int errorColumn = 1;

  bool operator==(const StatementAddress&) const = default;
};

struct StatementRule {
  StatementKind kind;
  std::string_view key;  // the key itself; empty for a heading and a choice, whose keys carry numbers
  bool takesColour;      // reads the colour after "/"
  bool takesValue;       // reads the value after "="
  std::size_t field;     // the longest text it sets, which the menu shows; 0 when it sets none
  void (*apply)(MenuModel& model, const StatementAddress& address, const DefinitionLine& parts);
  // The colour it sets, as the model holds it now; nullptr for a statement that sets none.
  int (*colourIn)(const MenuModel& model, const StatementAddress& address);
};

// The rule of a statement that is no syntax error.
const StatementRule& ruleOf(StatementKind kind);

StatementAddress addressOf(const Text& key);

// What the statement sets, as messages name it: "the title", "choice F2 of sub-menu 3".
Text whatIsSet(const StatementAddress& address);

// The key of a choice as a definition writes it: F03 for main-menu choice 3, F03F01 for choice 1 of sub-menu 3.
Text choiceKey(int menu, int choice);

// EXIT switches the exit off when its value's second character is F or f (as OFF).
bool switchesExitOff(const Text& value);

}  // namespace pickmate
