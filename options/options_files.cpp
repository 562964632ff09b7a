#include "options_files.h"

#include <algorithm>
#include <vector>

#include "console_kit.h"
#include "cp437.h"
#include "failure.h"
#include "file_text.h"

namespace pickmate {

using namespace cp437;

namespace {

// This program's message has four "═" where every other message has three.
const Text generatingErrorPrefix = Text(3, rightGuillemet) + Text(4, boxHorizontal) + rightGuillemet + " ";
const Text leftArrow = Text(1, leftGuillemet) + Text(5, boxHorizontal) + Text(3, leftGuillemet);  // «═════«««
// A batch file's last line ends in CR and the DOS end-of-file byte, without LF.
const Text lastLineEnd = "\r\x1A";
const Text indent(10, ' ');

const Text optionsFileName = "#OPT.BAT";

std::vector<Text> optionsFileLines(const Text& editorName, const Text& prefixLetter) {
  return {
      "Echo Off",
      "Cls",
      "Echo " + (boxTopLeft + repeated(boxHorizontal, 6) + boxTopRight),
      "Echo " + (boxVertical + Text(" #OPT ") + boxVertical) + " " + leftArrow + " Options File",
      "Echo " + (boxBottomLeft + repeated(boxHorizontal, 6) + boxBottomRight) + Text(11, ' ') +
          "(Do Not Modify This File)",
      blankEchoLine,
      blankEchoLine,
      "Set PFIX=@" + prefixLetter,
      "Echo" + indent + "Prefix Set to : @" + prefixLetter,
      "Set EDTR=" + editorName,
      blankEchoLine,
      "Echo" + indent + "Editor Set to : " + editorName,
      blankEchoLine,
      "Copy #TASK.COM @TASK.COM >Nul",
      "Echo" + indent + "Task Program  : @TASK.COM",
      blankEchoLine,
      "Echo" + indent + "Cancel Batch  : @" + prefixLetter + "CANCEL.BAT",
      blankEchoLine,
      blankEchoLine,
      "Pause",
  };
}
const Text optionsFileLastLine = "#CANCEL F10";

std::vector<Text> cancelFileLines(const Text& cancelFileName, const Text& prefixLetter) {
  Text frame = repeated(boxHorizontal, 14);
  return {
      "Echo Off",
      "Cls",
      "Rem " + (boxTopLeft + frame + boxTopRight),
      "Rem " + (boxVertical + (" " + cancelFileName + " ") + boxVertical) + " " + leftArrow + " Cancel Batch File",
      "Rem " + (boxBottomLeft + frame + boxBottomRight),
      // The command processor takes a "@" that opens a batch line as "do not
      // echo" and would look for "CMENU.COM"; behind Call the name stays whole.
      "Call @" + prefixLetter + "MENU.COM",
  };
}

// The old file stays whole until the new one is: a full disk or a kill
// midway never leaves an empty "#OPT.BAT".
void replaceFile(Console& console, FileSystem& files, const Text& name, const FileText& text) {
  if (files.replaceWhole(name, text)) return;
  console.writeText(generatingErrorPrefix + "Error generating " + name + " file!");
  console.newLine();
  throw ProgramEnd{};
}

// Any letter gives lines of the same length.
constexpr char sampleLetter[] = "C";

}  // namespace

void writeOptionsFiles(Console& console, FileSystem& files, const Text& editorName, const Text& prefixLetter) {
  FileText optionsText;
  optionsText.addLines(optionsFileLines(editorName, prefixLetter));
  optionsText.addText(optionsFileLastLine + lastLineEnd);
  replaceFile(console, files, optionsFileName, optionsText);

  Text cancelFileName = "@" + prefixLetter + "CANCEL.BAT";
  FileText cancelText;
  cancelText.addLines(cancelFileLines(cancelFileName, prefixLetter));
  cancelText.addText(lastLineEnd);
  replaceFile(console, files, cancelFileName, cancelText);
}

std::size_t longestOptionsLine(const Text& editorName) {
  std::size_t longest = optionsFileLastLine.size();
  for (const Text& line : optionsFileLines(editorName, sampleLetter)) longest = std::max(longest, line.size());
  return longest;
}

}  // namespace pickmate
