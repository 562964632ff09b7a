#include "placeholder_file.h"

#include "console_kit.h"
#include "cp437.h"
#include "item_batch_files.h"
#include "menu_system.h"

namespace pickmate {

namespace {

using namespace cp437;

const Text creationFailedText = messagePrefix + "Error generating .BAT file!";
const Text endOfFile(1, endOfFileByte);

const Text keyBoxTop = "Echo " + Text(1, boxTopLeft) + repeated(boxHorizontal, 5) + boxTopRight;
const Text keyBoxBottom = "Echo " + Text(1, boxBottomLeft) + repeated(boxHorizontal, 5) + boxBottomRight;
const Text noticeTop = "Echo    " + Text(1, boxTopLeft) + repeated(boxHorizontal, 43) + boxTopRight;
const Text noticeText =
    "Echo    " + Text(1, boxVertical) + " This Option has not been implemented yet. " + boxVertical;
const Text noticeBottom = "Echo    " + Text(1, boxBottomLeft) + repeated(boxHorizontal, 43) + boxBottomRight;

// The command processor would take < > | in an Echo line as redirection and
// a pipe, and % as the start of a variable; %% shows one %. The console
// would take a control byte as a command (under ANSI.SYS an ESC can even
// redefine keys): each is shown as "?" and counted as an error, as an
// unmappable character is.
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

// A placeholder is a few hundred bytes; a longer file is read no further.
constexpr long longestPlaceholder = 1024;

}  // namespace

FileText placeholderText(const Build& build, int menu, int choice, const Text& choiceText) {
  FileText text;
  text.addLines({"Echo Off",   "Cls",          keyBoxTop,
                 keyLabelLine(choice, choiceText),
                 keyBoxBottom, blankEchoLine,  noticeTop,
                 noticeText,   noticeBottom,   blankEchoLine,
                 "Pause",      restartLine(build.prefix, menu)});
  text.addText(endOfFile);
  return text;
}

// Everything but the text is fixed, and the text is what echoSafe could have made.
bool isPlaceholder(const Build& build, int menu, int choice, const Text& bytes) {
  const Text blank = placeholderText(build, menu, choice, "").bytes();
  const Text before = keyLabelLine(choice, "");
  std::size_t split = blank.find(before + "\r\n");
  if (split == Text::npos) return false;
  split += before.size();
  const Text head = blank.substr(0, split), tail = blank.substr(split);
  if (bytes.size() < head.size() + tail.size() || bytes.compare(0, head.size(), head) != 0 ||
      bytes.compare(bytes.size() - tail.size(), tail.size(), tail) != 0) {
    return false;
  }
  const Text written = bytes.substr(head.size(), bytes.size() - head.size() - tail.size());
  std::size_t characters = 0;
  for (std::size_t i = 0; i < written.size(); ++i, ++characters) {
    char byte = written[i];
    if (byte == '\r' || byte == '\n' || byte == '<' || byte == '>' || byte == '|' || byte == endOfFile[0]) return false;
    if (byte == '%' && (i + 1 == written.size() || written[++i] != '%')) return false;
  }
  return characters <= choiceTextMaximum;
}

std::optional<Text> placeholderCandidate(Build& build, const Text& name) {
  auto file = build.files.openForReading(name);
  if (!file) return std::nullopt;
  long length = build.files.length(*file);
  Text bytes = length <= longestPlaceholder ? build.files.readBytes(*file, static_cast<int>(length)) : Text();
  build.files.close(*file);
  return bytes;
}

void reportUnwritten(Build& build, const Text& name, const Text& what) {
  build.console.writeText(creationFailedText);
  build.console.newLine();
  countError(build, {name, 0, 0, what});
}

}  // namespace pickmate
