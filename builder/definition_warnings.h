// What a check warns about in a definition that builds but whose effect
// differs from what it looks like: a text cut to its field or one without
// its "=", blanks where they change the reading, a colour read as something
// else or not at all, a colour or value the statement takes none of, an EXIT
// value that is neither ON nor OFF, a sub-menu that no main-menu choice
// opens, a statement given twice, a file that is UTF-8 but for some bytes,
// and a definition without any statement. Every message says what the menu
// will show. A tab is a blank to all of them. What only the whole file
// tells is foreseen in a pass before the first line is listed, so that the
// list stays in line order.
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

  // The foresight pass: each statement line (neither empty nor a comment)
  // of the whole file, in order, before look sees the first one.
  void foresee(int lineNumber, const StatementAddress& address);
  // Once, after the foresight pass: what the whole file tells (a sub-menu
  // that no main-menu choice opens, a file without any statement) waits
  // for its line.
  void settleForesight();

  // One statement line (neither empty nor a comment) as read, taken apart
  // and addressed, before it changes the model, which holds what the lines
  // before it made.
  void look(int lineNumber, const Text& line, const DefinitionLine& parts, const StatementAddress& address,
            const MenuModel& model);
  // A line of a file read as code page 437 although nearly all of it is
  // UTF-8: each byte that is not.
  void lookAtEncoding(int lineNumber, const Text& line, const DefinitionEncodingCheck& encoding);

 private:
  void warn(const ProblemKind& kind, int line, int column, const Text& message);
  void lookAtColour(int lineNumber, const DefinitionLine& parts, const StatementAddress& address,
                    const MenuModel& model);
  void lookAtText(int lineNumber, const Text& line, const DefinitionLine& parts, const StatementAddress& address);
  void lookAtRepeats(int lineNumber, const DefinitionLine& parts, const StatementAddress& address);

  struct Foreseen {
    const ProblemKind* kind;
    Text message;
  };
  // The first and the last line of one sub-menu's choices.
  struct SubMenuLines {
    int firstChoice = 0;
    int lastChoice = 0;
  };

  BuildReport& report_;
  Text file_;
  int statementLines_ = 0;
  // The line that last set each field: kind, menu and choice.
  std::map<std::tuple<StatementKind, int, int>, int> lineOfField_;
  int exitOffLine_ = 0;
  std::map<int, SubMenuLines> subMenuLines_;
  std::map<int, int> lastMainChoiceLine_;
  // What the foresight found, by line (column 1 of each).
  std::multimap<int, Foreseen> foreseen_;
};

}  // namespace pickmate
