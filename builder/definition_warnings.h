// What a check warns about in a definition that builds but is not what its
// writer meant: a text cut to its field, an invisible colour, a colour or
// EXIT value that is taken as something else, a sub-menu that no main-menu
// choice names, a statement given twice.
#pragma once

#include <map>
#include <utility>

#include "build_report.h"
#include "definition_line.h"
#include "menu_model.h"

namespace pickmate {

class DefinitionWarnings {
 public:
  DefinitionWarnings(BuildReport& report, const Text& file) : report_(report), file_(file) {}

  // One statement line (neither empty nor a comment), as read, and its parts.
  void look(int lineNumber, const Text& line, const DefinitionLine& parts);
  // After the last line, with the model the lines made.
  void lookAtWhole(const MenuModel& model);

 private:
  void warn(int line, int column, const Text& message);

  BuildReport& report_;
  Text file_;
  // The line that last set each field: kind, menu and choice.
  std::map<std::pair<int, std::pair<int, int>>, int> lineOfField_;
  // Per sub-menu: its first choice line, and the last main-menu line of the
  // choice that should open it.
  std::map<int, int> firstSubMenuChoiceLine_;
  std::map<int, int> mainChoiceLine_;
};

}  // namespace pickmate
