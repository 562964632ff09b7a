/*
 * Looks for statements that can be read but probably miss their writer's intent, and adds a
 * warning with line and column for each finding. In a check, look sees every statement line before
 * it is applied to the model; it divides the raw line again, because DefinitionLine holds no
 * positions. What it notes about fields and choices serves to find repeats, and lets lookAtWhole
 * compare sub-menus with the main menu once the model is complete.
 */
#include "definition_warnings.h"

#include <string>

#include "statement_address.h"

namespace pickmate {

namespace {

// Where the parts of the line start, as splitDefinitionLine divides it.
struct LineLayout {
  std::size_t equals = 0;  // position of the value's "=", 1 on; 0 when none
  std::size_t slash = 0;   // position of the colour's "/", 1 on; 0 when none
  Text colourText;         // up to two characters after the "/"
};

LineLayout layoutOf(const Text& line) {
  LineLayout layout;
  std::size_t equals = line.find('='), slash = line.find('/');
  layout.equals = equals == Text::npos ? 0 : equals + 1;
  layout.slash = slash == Text::npos ? 0 : slash + 1;
  // Both positions are 1 on with 0 for none, so a missing "/" never passes this test; a "/" behind
  // the "=" is part of the value.
  if (layout.equals != 0 && layout.equals < layout.slash) layout.slash = 0;
  if (layout.slash != 0) {
    Text head = layout.equals != 0 ? line.substr(0, layout.equals - 1) : line;
    // In "TITLE/1F=Menu" the slash is 6, and middle, which also counts from 1, takes the two
    // characters from 7 on: "1F".
    layout.colourText = middle(head, layout.slash + 1, 2);
  }
  return layout;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// applyStatement hands no attribute on for EXIT and choices, so a "/" in their keys draws no
// colour warning.
bool takesColour(StatementKind kind) {
  return kind != StatementKind::exit && kind != StatementKind::choice && kind != StatementKind::syntaxError;
}

bool takesOnlyColour(StatementKind kind) {
  return kind == StatementKind::text || kind == StatementKind::border || kind == StatementKind::block;
}

// The longest text the field holds; 0 for a statement that sets no text.
std::size_t maximumOf(StatementKind kind) {
  if (kind == StatementKind::title || kind == StatementKind::subtitle) return titleMaximum;
  if (kind == StatementKind::heading) return headingMaximum;
  if (kind == StatementKind::choice) return choiceTextMaximum;
  return 0;
}

// Choice 3 of the main menu gives "F03"; choice 10 of sub-menu 2 gives "F02F10".
Text keyName(int menu, int choice) {
  Text tag = "F" + Text(choice < 10 ? "0" : "") + std::to_string(choice);
  return menu == mainMenu ? tag : "F" + Text(menu < 10 ? "0" : "") + std::to_string(menu) + tag;
}

}  // namespace

void DefinitionWarnings::warn(int line, int column, const Text& message) {
  report_.addWarning({file_, line, column, message});
}

void DefinitionWarnings::look(int lineNumber, const Text& line, const DefinitionLine& parts) {
  StatementAddress address = addressOf(parts.key);
  // The reader lists a syntax error itself when it applies the line, so a warning here would
  // report it twice.
  if (address.kind == StatementKind::syntaxError) return;
  LineLayout layout = layoutOf(line);
  // The first character of the value: in "TITLE=Menu" the "=" is at 6, so the value starts at 7.
  // Without "=" this comes to 1.
  const int valueColumn = static_cast<int>(layout.equals) + 1;
  const int colourColumn = static_cast<int>(layout.slash) + 1;

  const std::size_t maximum = maximumOf(address.kind);
  if (maximum != 0 && parts.value.size() > maximum) {
    // The column is that of the first character that does not fit: for a value starting at 7 and a
    // field of 40, column 47.
    warn(lineNumber, valueColumn + static_cast<int>(maximum),
         "text of " + std::to_string(parts.value.size()) + " characters is longer than its field of " +
             std::to_string(maximum) + "; the menu shows " + quotedForList(parts.value.substr(0, maximum)));
  }

  if (takesColour(address.kind) && layout.slash != 0) {
    const Text& digits = layout.colourText;
    bool twoDigits = digits.size() == 2 && isHexDigit(digits[0]) && isHexDigit(digits[1]);
    // "/00" is two proper digits, so the zero attribute needs its own test.
    if (!twoDigits || parts.attribute == 0) {
      warn(lineNumber, colourColumn,
           "invalid colour " + quotedForList("/" + digits) + " (two hexadecimal digits, not 00); the colour stays as it was");
    } else if ((parts.attribute & 0x0F) == ((parts.attribute >> 4) & 0x07)) {
      // The background is compared without the attribute's top bit: "/F7" counts as 7 on 7 and is
      // warned about, while "/7F" is 15 on 7 and passes.
      warn(lineNumber, colourColumn,
           "colour " + quotedForList("/" + digits) + " has its foreground equal to its background: the text is invisible");
    }
  }
  if (takesOnlyColour(address.kind) && layout.equals != 0) {
    // applyStatement passes on only the attribute for these three kinds, so a text behind "=" has
    // no effect.
    warn(lineNumber, valueColumn,
         parts.key + " takes its colour after \"/\" (" + parts.key + "/07); the value " + quotedForList(parts.value) +
             " is ignored");
  } else if (takesOnlyColour(address.kind) && layout.slash == 0) {
    warn(lineNumber, 1, parts.key + " gives no colour (" + parts.key + "/07); the line changes nothing");
  }

  if (address.kind == StatementKind::exit) {
    Text value = upperCase(parts.value);
    if (value != "ON" && value != "OFF") {
      // A line without "=" has an empty value and is warned about too, at column 1, as there is no
      // value to point at.
      warn(lineNumber, layout.equals != 0 ? valueColumn : 1,
           "EXIT value " + quotedForList(parts.value) + " is neither ON nor OFF; the exit stays " +
               (switchesExitOff(parts.value) ? "off" : "on"));
    }
  }

  // Only headings and choices belong to a menu. The other kinds get 0 here, so that their menu
  // number cannot keep two statements for one field apart.
  int menu = address.kind == StatementKind::heading || address.kind == StatementKind::choice ? address.menu : 0;
  auto field = std::pair{static_cast<int>(address.kind), std::pair{menu, address.choice}};
  auto earlier = lineOfField_.find(field);
  if (earlier != lineOfField_.end()) {
    warn(lineNumber, 1,
         quotedForList(parts.key) + " given again: it replaces line " + std::to_string(earlier->second) + "'s");
  }
  lineOfField_[field] = lineNumber;

  // try_emplace leaves an earlier entry alone and so keeps the first line, while the assignment
  // below keeps the last.
  if (address.kind == StatementKind::choice && menu != mainMenu) firstSubMenuChoiceLine_.try_emplace(menu, lineNumber);
  if (address.kind == StatementKind::choice && menu == mainMenu) mainChoiceLine_[address.choice] = lineNumber;
}

void DefinitionWarnings::lookAtWhole(const MenuModel& model) {
  // Main-menu choice n is the one that opens sub-menu n. This cannot be tested line by line, as
  // the choice may still follow further down in the file.
  for (auto [menu, line] : firstSubMenuChoiceLine_) {
    Text mainKey = keyName(mainMenu, menu);
    if (mainChoiceLine_.count(menu) == 0) {
      warn(line, 1, "sub-menu " + std::to_string(menu) + " has no main-menu choice " + mainKey +
                        "; the main menu shows a blank \"F" + std::to_string(menu) + "\"");
    } else if (model.itemMark(mainMenu, menu) != mark::opensSubMenu) {
      warn(mainChoiceLine_[menu], 1,
           "main-menu choice " + mainKey + " comes after the choices of sub-menu " + std::to_string(menu) +
               ", so it does not open it");
    }
  }
}

}  // namespace pickmate
