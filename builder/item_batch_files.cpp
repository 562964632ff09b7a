#include "item_batch_files.h"

#include <algorithm>
#include <vector>

#include "console_kit.h"
#include "cp437.h"
#include "file_text.h"

namespace pickmate {

namespace {

using namespace cp437;

const Text generatingText = "* Generating Batch Files    ";
const Text creationFailedText = messagePrefix + "Error generating .BAT file!";
const Text unreadableText = messagePrefix + "Unable to read file: ";
const Text keptAsItIsText = ", kept as it is";
const Text endOfFile(1, '\x1A');

const Text keyBoxTop = "Echo " + Text(1, boxTopLeft) + repeated(boxHorizontal, 5) + boxTopRight;
const Text keyBoxBottom = "Echo " + Text(1, boxBottomLeft) + repeated(boxHorizontal, 5) + boxBottomRight;
const Text noticeTop = "Echo    " + Text(1, boxTopLeft) + repeated(boxHorizontal, 43) + boxTopRight;
const Text noticeText =
    "Echo    " + Text(1, boxVertical) + " This Option has not been implemented yet. " + boxVertical;
const Text noticeBottom = "Echo    " + Text(1, boxBottomLeft) + repeated(boxHorizontal, 43) + boxBottomRight;

// The last two digits, with a leading zero below 10.
Text twoDigits(int number) {
  return Text{static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
}

// The console would take a control byte as a command (under ANSI.SYS an ESC
// can even redefine keys): each is shown as "?" and counted as an error,
// as an unmappable character is.
bool isControlByte(char byte) {
  auto value = static_cast<unsigned char>(byte);
  return value < 32 || value == 127;
}

// The command processor would take < > | in an Echo line as redirection and
// a pipe, and % as the start of a variable; %% shows one %.
Text echoSafe(const Text& text) {
  Text safe;
  for (char byte : text) {
    if (isControlByte(byte)) safe += '?';
    else if (byte == '<') safe += leftGuillemet;
    else if (byte == '>') safe += rightGuillemet;
    else if (byte == '|') safe += thinVertical;
    else if (byte == '%') safe += "%%";
    else safe += byte;
  }
  return safe;
}

// Both forms are 14 characters, so the bars stand under the box corners.
Text keyLabelLine(int choice, const Text& text) {
  Text label = choice == 10 ? Text("F10 ") : Text("F") + std::to_string(choice) + "  ";
  return Text("Echo ") + boxVertical + " " + label + boxVertical + "  " + echoSafe(text);
}

// A batch line that begins with "@" is taken by the command processor (DOS
// 3.3 on, and DOSBox) as "do not echo", which would leave "CMENU" to look
// for; behind Call the name stays whole and the menu comes back.
Text restartLine(const Text& prefix, int menu) {
  Text line = Text("Call ") + prefix + "MENU";
  if (menu != mainMenu) line.append(" ").append(keyTag(menu));
  return line;
}

FileText batchFileText(const BuilderRun& run, int menu, int choice) {
  FileText text;
  text.addLines({"Echo Off",   "Cls",          keyBoxTop,
                 keyLabelLine(choice, run.model.itemText(menu, choice)),
                 keyBoxBottom, blankEchoLine,  noticeTop,
                 noticeText,   noticeBottom,   blankEchoLine,
                 "Pause",      restartLine(run.prefix, menu)});
  text.addText(endOfFile);
  return text;
}

void reportProblem(BuilderRun& run, const Text& message) {
  run.console.writeText(message);
  run.console.newLine();
  ++run.errorCount;
}

// An existing file of the name, whatever it holds, is the user's: it is only
// read, never replaced, even when it cannot be read.
void checkUsersFile(BuilderRun& run, const Text& name) {
  auto file = run.files.openForReading(name);
  if (file) {
    run.files.close(*file);
  } else {
    reportProblem(run, unreadableText + name + keptAsItIsText);
  }
}

void generateBatchFile(BuilderRun& run, int menu, int choice) {
  FileSystem& files = run.files;
  Text name = choiceFileName(run.prefixLetter, menu, choice);
  if (files.exists(name)) {
    checkUsersFile(run, name);
    return;
  }
  if (files.createWhole(name, batchFileText(run, menu, choice))) {
    const Text& text = run.model.itemText(menu, choice);
    run.errorCount += static_cast<int>(std::count_if(text.begin(), text.end(), isControlByte));
    return;
  }
  // A file of the name that appeared meanwhile is the user's like any other.
  if (files.exists(name)) {
    checkUsersFile(run, name);
  } else {
    reportProblem(run, creationFailedText);
  }
}

}  // namespace

Text prefixTag(const Text& prefixLetter, int number) {
  Text tag = prefixLetter;
  return tag.append(twoDigits(number));
}

Text keyTag(int number) {
  Text tag = "F";
  return tag.append(twoDigits(number));
}

Text choiceFileName(const Text& prefixLetter, int menu, int choice) {
  Text name;
  if (menu != mainMenu) name.append("@").append(prefixTag(prefixLetter, menu));
  return name.append("@").append(prefixTag(prefixLetter, choice)).append(".BAT");
}

void generateItemBatchFiles(BuilderRun& run) {
  Console& console = run.console;
  console.newLine();
  run.files.closeAll();  // the patched menu program is still open
  console.newLine();
  console.writeText(generatingText);
  for (int menu = mainMenu; menu < menuCount; ++menu) {
    console.writeText(run.progressMark);
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      if (run.model.itemMark(menu, choice) == mark::choice) generateBatchFile(run, menu, choice);
    }
  }
}

}  // namespace pickmate
