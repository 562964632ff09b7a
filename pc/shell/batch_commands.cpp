// The internal commands that steer a batch file: Echo, Rem, Goto, Pause,
// Cls, Set, Shift, If and Call, as DOS runs them.
#include <algorithm>
#include <tuple>

#include "command_processor.h"
#include "command_words.h"
#include "internal_commands.h"
#include "text.h"

namespace pickmate::pc {

namespace {

const std::string echoIsOn = "ECHO is on";
const std::string echoIsOff = "ECHO is off";
const std::string labelNotFound = "Label not found";
const std::string syntaxError = "Syntax error";

std::string withoutTrailingBlanks(const std::string& text) {
  const std::size_t end = text.find_last_not_of(" \t");
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// Signs and empty text are refused, so that std::stol finds digits in whatever passes.
bool isDecimal(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "If Exist NAME\NUL" asks whether the folder NAME is there, as under DOS.
bool exists(const DosFiles& files, const std::string& name) {
  const std::string path = DosFiles::drivePath(name);
  if (path.empty()) return false;
  const std::size_t slash = path.find_last_of('\\');
  // For \GAMES\NUL the folder \GAMES is looked up; the root, where the slash is at 0, counts as
  // there without a look.
  if (path.substr(slash + 1) == "NUL") {
    return slash == 0 || files.find(path.substr(0, slash)) == DosFiles::Found::folder;
  }
  return files.find(name) == DosFiles::Found::file;
}

}  // namespace

void echoCommand(CommandProcessor& shell, const std::string& rest) {
  // rest begins with the character right after the command word, and just that one is dropped. So
  // "Echo.ON" prints ON and "Echo." an empty line, while "Echo ON" changes the setting; further
  // leading blanks are printed.
  const std::string text = rest.empty() ? "" : rest.substr(1);
  const bool blankSeparator = rest.empty() || rest[0] == ' ' || rest[0] == '\t';
  const std::string setting = upperCase(withoutTrailingBlanks(withoutLeadingBlanks(text)));
  if (blankSeparator && setting.empty()) {
    shell.write((shell.echo ? echoIsOn : echoIsOff) + "\r\n");
  } else if (blankSeparator && (setting == "ON" || setting == "OFF")) {
    shell.echo = setting == "ON";
  } else {
    shell.write(text + "\r\n");
  }
}

void remCommand(CommandProcessor&, const std::string&) {}

void gotoCommand(CommandProcessor& shell, const std::string& rest) {
  BatchContext* batch = shell.batchFile();
  if (!batch) return;  // at the prompt a Goto has nowhere to go
  // goToLabel has moved the batch file's position, so the next line read is the one below the
  // label.
  if (goToLabel(*batch, rest)) return;
  shell.write(labelNotFound + "\r\n");
  shell.endBatchFiles();
}

void pauseCommand(CommandProcessor& shell, const std::string&) {
  shell.write(pausePrompt);
  shell.waitForKey("\r\n");
}

void clsCommand(CommandProcessor& shell, const std::string&) { shell.clearScreen(); }

void setCommand(CommandProcessor& shell, const std::string& rest) {
  const std::string text = withoutLeadingBlanks(rest);
  if (withoutTrailingBlanks(text).empty()) {
    for (const auto& [name, value] : shell.environment().variables()) shell.write(name + "=" + value + "\r\n");
    return;
  }
  const std::size_t equals = text.find('=');
  // A missing "=" and an empty name are both refused; "NAME=" passes with an empty value.
  if (equals == std::string::npos || equals == 0) {
    shell.write(syntaxError + "\r\n");
    return;
  }
  // The first "=" divides, so "A=B=C" sets A to "B=C". Blanks around it stay part of the name and
  // the value.
  shell.environment().set(text.substr(0, equals), text.substr(equals + 1));
}

void shiftCommand(CommandProcessor& shell, const std::string&) {
  BatchContext* batch = shell.batchFile();
  // The first word goes, so what was %1 is now %0. With no arguments left, or at the prompt,
  // nothing happens.
  if (batch && !batch->arguments.empty()) batch->arguments.erase(batch->arguments.begin());
}

// Takes the words off one by one: an optional Not, the test, its operand; what is left is the
// command. An error in the form writes the message and runs nothing.
void ifCommand(CommandProcessor& shell, const std::string& rest) {
  auto [word, after] = firstWord(rest);
  std::string condition = rest;
  const bool negated = upperCase(word) == "NOT";
  if (negated) {
    condition = after;
    std::tie(word, after) = firstWord(after);
  }
  const std::string test = upperCase(word);
  bool holds = false;
  std::string command;
  if (test == "ERRORLEVEL" || test == "EXIST") {
    const auto [operand, then] = firstWord(after);
    if (operand.empty() || (test == "ERRORLEVEL" && !isDecimal(operand))) {
      shell.write(syntaxError + "\r\n");
      return;
    }
    // Errorlevel holds at the given number or above: with errorLevel 2, "If Errorlevel 1" holds.
    // Six digits at most go to std::stol, which would throw on a number too long for it.
    holds = test == "EXIST" ? exists(shell.pc().files(), operand)
                            : shell.errorLevel() >= std::stol(operand.substr(0, std::min<std::size_t>(operand.size(), 6)));
    command = then;
  } else {
    // string1==string2: the first string ends at the "==", the second at a blank.
    const std::string text = withoutLeadingBlanks(condition);
    const std::size_t equals = text.find("==");
    if (equals == std::string::npos) {
      shell.write(syntaxError + "\r\n");
      return;
    }
    // Case counts in this comparison, and quotes are ordinary characters.
    const std::string left = withoutTrailingBlanks(text.substr(0, equals));
    const auto [right, then] = firstWord(text.substr(equals + 2));
    holds = left == right;
    command = then;
  }
  // A missing command is an error even when the condition fails.
  if (withoutLeadingBlanks(command).empty()) {
    shell.write(syntaxError + "\r\n");
    return;
  }
  if (holds != negated) shell.runCommand(withoutLeadingBlanks(command));
}

void callCommand(CommandProcessor& shell, const std::string& rest) {
  const CommandWord called = commandWord(withoutLeadingBlanks(rest));
  // Call without a name does nothing and writes no message.
  if (called.name.empty()) return;
  shell.runExternal(called.name, called.rest, true);
}

}  // namespace pickmate::pc
