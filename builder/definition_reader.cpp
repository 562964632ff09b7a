#include "definition_reader.h"

#include "console_kit.h"
#include "definition_encoding.h"
#include "definition_line.h"
#include "failure.h"

namespace pickmate {

namespace {

const Text syntaxErrorText = messagePrefix + "Syntax Error: ";
const Text quitOrContinueText = messagePrefix + "Enter 'Q' to quit, 'C' to continue?";

constexpr std::size_t subMenuKeyLength = 5;  // shorter: main menu; longer: sub-menu; exactly: an error

// Shows the key in error and waits for Q or C; every other key only beeps.
void askAboutSyntaxError(BuilderRun& run, const Text& shownKey) {
  Console& console = run.console;
  console.writeText(syntaxErrorText + shownKey);
  console.newLine();
  console.writeText(quitOrContinueText);
  console.newLine();
  for (;;) {
    Text answer = upperCase(readKeyPress(console));
    if (answer == "Q") throw ProgramEnd{};
    if (answer == "C") {
      ++run.errorCount;
      return;
    }
    console.beep();
  }
}

// The statements addressed to one menu: its heading or one of its choices.
void applyMenuStatement(BuilderRun& run, int menu, const Text& menuPart, const DefinitionLine& parts) {
  if (menuPart == "HEAD") {
    run.model.setHeading(menu, parts.value, parts.attribute);
    return;
  }
  int choice = keyNumber(menuPart);
  if (choice < 1 || choice > choicesPerMenu) {
    askAboutSyntaxError(run, menuPart);
    return;
  }
  run.model.defineChoice(menu, choice, parts.value);
}

// True when the key named a statement of the whole menu system.
bool applyGlobalStatement(MenuModel& model, const DefinitionLine& parts) {
  const Text& key = parts.key;
  if (key == "TITLE") {
    model.setTitle(parts.value, parts.attribute);
  } else if (key == "SUBTL") {
    model.setSubtitle(parts.value, parts.attribute);
  } else if (key == "TEXT") {
    model.setScreenAttribute(ScreenAttribute::text, parts.attribute);
  } else if (key == "BORDER") {
    model.setScreenAttribute(ScreenAttribute::border, parts.attribute);
  } else if (key == "BLOCK") {
    model.setScreenAttribute(ScreenAttribute::block, parts.attribute);
  } else if (key == "EXIT") {
    Text second = middle(parts.value, 2, 1);
    if (second == "F" || second == "f") model.clearExitFlag();
  } else {
    return false;
  }
  return true;
}

void applyStatement(BuilderRun& run, const Text& line) {
  DefinitionLine parts = splitDefinitionLine(line);
  if (applyGlobalStatement(run.model, parts)) return;

  const Text& key = parts.key;
  if (key.size() < subMenuKeyLength) {
    applyMenuStatement(run, mainMenu, key, parts);
    return;
  }
  if (key.size() == subMenuKeyLength) {
    askAboutSyntaxError(run, key);
    return;
  }
  int menu = keyNumber(key);
  if (menu < 1 || menu > subMenuCount) {
    askAboutSyntaxError(run, key);
    return;
  }
  applyMenuStatement(run, menu, key.substr(3), parts);
}

// A first, silent pass over the whole file settles its encoding before the
// first line is shown; it holds one line at a time, whatever the file's size.
bool definitionIsUtf8(BuilderRun& run, FileHandle definitionFile) {
  DefinitionEncodingCheck check;
  while (!run.files.atEnd(definitionFile)) check.look(run.files.readLine(definitionFile));
  run.files.seek(definitionFile, 0);
  return check.isUtf8();
}

}  // namespace

void readDefinitionFile(BuilderRun& run, FileHandle definitionFile) {
  const bool utf8 = definitionIsUtf8(run, definitionFile);
  while (!run.files.atEnd(definitionFile)) {
    Text line = run.files.readLine(definitionFile);
    if (utf8) {
      Cp437Line decoded = cp437FromUtf8(line);
      line = std::move(decoded.text);
      run.errorCount += decoded.unmappedCharacters;
    } else if (line.size() > longestLineCharacters) {
      line.resize(longestLineCharacters);
    }
    // Every line is echoed as read, comments and empty lines too, before it is looked at.
    run.console.writeText(line);
    run.console.newLine();
    if (line.empty() || line[0] == '*') continue;
    applyStatement(run, line);
  }
}

}  // namespace pickmate
