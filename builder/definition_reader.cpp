#include "definition_reader.h"

#include "console_kit.h"
#include "definition_encoding.h"
#include "definition_line.h"
#include "definition_warnings.h"
#include "failure.h"
#include "statement_address.h"

namespace pickmate {

namespace {

const Text syntaxErrorText = messagePrefix + "Syntax Error: ";
const Text quitOrContinueText = messagePrefix + "Enter 'Q' to quit, 'C' to continue?";

// The line being read, for the list of errors.
struct LinePlace {
  const Text& file;
  int number;
};

// Shows the key in error and waits for Q or C; every other key only beeps.
// Without a dialog the line is skipped, as C would.
void askAboutSyntaxError(Build& build, const LinePlace& place, const StatementAddress& address) {
  ListedProblem problem{place.file, place.number, address.errorColumn,
                        "syntax error at " + quotedForList(address.errorKey) + ", line skipped"};
  if (!build.settings.interactive) {
    countError(build, problem);
    return;
  }
  Console& console = build.console;
  console.writeText(syntaxErrorText + address.errorKey);
  console.newLine();
  console.writeText(quitOrContinueText);
  console.newLine();
  for (;;) {
    Text answer = upperCase(readKeyPress(console));
    if (answer == "Q") {
      problem.message = "syntax error at " + quotedForList(address.errorKey) + ", build ended here";
      countError(build, problem);
      throw ProgramEnd{};
    }
    if (answer == "C") {
      countError(build, problem);
      return;
    }
    console.beep();
  }
}

void applyStatement(Build& build, const LinePlace& place, const DefinitionLine& parts) {
  MenuModel& model = build.model;
  StatementAddress address = addressOf(parts.key);
  switch (address.kind) {
    case StatementKind::title:
      model.setTitle(parts.value, parts.attribute);
      break;
    case StatementKind::subtitle:
      model.setSubtitle(parts.value, parts.attribute);
      break;
    case StatementKind::text:
      model.setScreenAttribute(ScreenAttribute::text, parts.attribute);
      break;
    case StatementKind::border:
      model.setScreenAttribute(ScreenAttribute::border, parts.attribute);
      break;
    case StatementKind::block:
      model.setScreenAttribute(ScreenAttribute::block, parts.attribute);
      break;
    case StatementKind::exit:
      if (switchesExitOff(parts.value)) model.clearExitFlag();
      break;
    case StatementKind::heading:
      model.setHeading(address.menu, parts.value, parts.attribute);
      break;
    case StatementKind::choice:
      model.defineChoice(address.menu, address.choice, parts.value);
      break;
    case StatementKind::syntaxError:
      askAboutSyntaxError(build, place, address);
      break;
  }
}

// A comment is never used, so what it holds is never an error.
bool isComment(const Text& line) { return !line.empty() && line[0] == '*'; }

// A first, silent pass over the whole file settles its encoding before the
// first line is shown; it holds one line at a time, whatever the file's size.
bool definitionIsUtf8(Build& build, FileHandle definitionFile) {
  DefinitionEncodingCheck check;
  while (!build.files.atEnd(definitionFile)) check.look(build.files.readLine(definitionFile));
  build.files.seek(definitionFile, 0);
  return check.isUtf8();
}

}  // namespace

void readDefinitionFile(Build& build, FileHandle definitionFile) {
  const bool utf8 = definitionIsUtf8(build, definitionFile);
  const Text file = build.definitionName();
  DefinitionWarnings warnings(build.report, file);
  for (int number = 1; !build.files.atEnd(definitionFile); ++number) {
    Text line = build.files.readLine(definitionFile);
    const LinePlace place{file, number};
    const bool comment = isComment(line);
    bool cut = build.files.lastLineWasCut(definitionFile);
    if (utf8) {
      // Decoded for the echo alone when it is a comment.
      Cp437Line decoded = cp437FromUtf8(line);
      line = std::move(decoded.text);
      cut = cut || decoded.cut;
      for (const UnmappedCharacter& unmapped : decoded.unmapped) {
        if (comment) break;
        countError(build, {file, number, unmapped.column,
                         "\"" + unmapped.character + "\" has no CP437 character, shown as \"?\""});
      }
    } else if (line.size() > longestLineCharacters) {
      line.resize(longestLineCharacters);
      cut = true;
    }
    // The 255 characters are counted after decoding, so a UTF-8 line and its
    // code page 437 twin are cut alike.
    if (cut && !comment) {
      countError(build, {file, number, 0, "line over " + std::to_string(longestLineCharacters) + " characters, cut"});
    }
    // Every line is echoed as read, comments and empty lines too, before it is looked at.
    build.console.writeText(line);
    build.console.newLine();
    if (line.empty() || comment) continue;
    DefinitionLine parts = splitDefinitionLine(line);
    if (build.settings.checkOnly) warnings.look(number, line, parts);
    applyStatement(build, place, parts);
  }
  if (build.settings.checkOnly) warnings.lookAtWhole(build.model);
}

}  // namespace pickmate
