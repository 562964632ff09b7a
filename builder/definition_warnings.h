// What a check warns about in a definition that builds but whose effect
// differs from what it looks like: a text cut to its field or one without
// its "=", blanks where they change the reading, a colour read as something
// else or not at all, a colour or value the statement takes none of, an EXIT
// value that is neither ON nor OFF, a sub-menu that no main-menu choice
// opens, a statement given twice, a file that is UTF-8 but for some bytes,
// and a definition without any statement. Every message says what the menu
// will show.
#pragma once

#include <map>
#include <tuple>

#include "build_report.h"
#include "definition_encoding.h"
#include "definition_line.h"
#include "menu_model.h"
#include "statement_rules.h"

namespace pickmate {

class DefinitionWarnings {
 public:
  DefinitionWarnings(BuildReport& report, const Text& file) : report_(report), file_(file) {}

  // One statement line (neither empty nor a comment) as read, taken apart
  // and addressed, before it changes the model, which holds what the lines
  // before it made.
  void look(int lineNumber, const Text& line, const DefinitionLine& parts, const StatementAddress& address,
            const MenuModel& model);
  // A line of a file read as code page 437 although nearly all of it is
  // UTF-8: each byte that is not.
  void lookAtEncoding(int lineNumber, const Text& line, const DefinitionEncodingCheck& encoding);
  // After the last line, with the model the lines made.
  void lookAtWhole(const MenuModel& model);

 private:
  void warn(const ProblemKind& kind, int line, int column, const Text& message);
  void lookAtColour(int lineNumber, const DefinitionLine& parts, const StatementAddress& address,
                    const MenuModel& model);
  void lookAtText(int lineNumber, const Text& line, const DefinitionLine& parts, const StatementAddress& address);
  void lookAtRepeats(int lineNumber, const DefinitionLine& parts, const StatementAddress& address);

  BuildReport& report_;
  Text file_;
  int statementLines_ = 0;
  // The line that last set each field: kind, menu and choice.
  std::map<std::tuple<StatementKind, int, int>, int> lineOfField_;
  int exitOffLine_ = 0;
  // Per sub-menu: its first choice line, and the last main-menu line of the
  // choice that should open it.
  std::map<int, int> firstSubMenuChoiceLine_;
  std::map<int, int> mainChoiceLine_;
};

}  // namespace pickmate
