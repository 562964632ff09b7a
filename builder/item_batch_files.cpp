#include "item_batch_files.h"

#include <optional>
#include <utility>
#include <vector>

#include "console_kit.h"
#include "cp437.h"
#include "file_text.h"
#include "menu_system.h"
#include "shipped_batch_file.h"

namespace pickmate {

namespace {

using namespace cp437;

const Text generatingText = "* Generating Batch Files    ";
const Text creationFailedText = messagePrefix + "Error generating .BAT file!";
const Text unreadableText = messagePrefix + "Unable to read file: ";
const Text keptAsItIsText = ", kept as it is";
const Text endOfFile(1, endOfFileByte);

// The notes of pickmate build, worded so that they hold for a check too,
// which runs the very same build without writing.
const ProblemKind placeholderRewritten{Severity::note, "a placeholder written again"};
const ProblemKind placeholderRemoved{Severity::note, "a placeholder removed"};
const ProblemKind placeholderKept{Severity::note, "a placeholder kept"};
const ProblemKind batchFileKept{Severity::note, "a batch file of a choice no longer defined, kept"};
const Text olderTextText = "placeholder of an older text of its choice";
const Text orphanText = "placeholder of a choice no longer defined";
const Text shippedOrphanText = "Set Options batch file as pickmate new ships it, of a choice no longer defined";
const Text editedOrphanText = "batch file of a choice no longer defined, with edits: the build keeps it";
const Text unreadOrphanText = "batch file of a choice no longer defined, which cannot be read: the build keeps it";
const Text writtenAgainText = ": the build writes it again";
const Text removedText = ": the build removes it";
const Text keptReadOnlyText = ": the build keeps it, as it is read-only";
const Text keptWhileErrorsText = ": the build keeps it, as it counts errors";
const Text keptWithoutChoicesText = ": the build keeps it, as the definition defines no choice";

// A choice of one menu: menu 0 is the main menu.
struct Slot {
  int menu;
  int choice;
};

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

FileText batchFileText(const Build& build, int menu, int choice, const Text& choiceText) {
  FileText text;
  text.addLines({"Echo Off",   "Cls",          keyBoxTop,
                 keyLabelLine(choice, choiceText),
                 keyBoxBottom, blankEchoLine,  noticeTop,
                 noticeText,   noticeBottom,   blankEchoLine,
                 "Pause",      restartLine(build.prefix, menu)});
  text.addText(endOfFile);
  return text;
}

// Whether the bytes are a placeholder exactly as a build writes it for this
// slot, whatever text of the choice it was written for: everything but the
// text is fixed, and the text is what echoSafe could have made.
bool isPlaceholder(const Build& build, int menu, int choice, const Text& bytes) {
  const Text blank = batchFileText(build, menu, choice, "").bytes();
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

// Each control byte of the choice text, written as "?" in the key label line
// (the fourth line), is an error at its place there.
void countControlBytes(Build& build, const Text& name, int choice, const Text& choiceText) {
  constexpr int keyLabelLineNumber = 4;
  int column = static_cast<int>(keyLabelLine(choice, "").size());
  for (char byte : choiceText) {
    column += static_cast<int>(echoSafe(Text(1, byte)).size());
    if (!isControlByte(byte)) continue;
    countError(build, {name, keyLabelLineNumber, column,
                     "control character " + std::to_string(static_cast<unsigned char>(byte)) +
                         " of the choice text, written as \"?\""});
  }
}

void reportProblem(Build& build, const Text& message, ListedProblem listed) {
  build.console.writeText(message);
  build.console.newLine();
  countError(build, std::move(listed));
}

// A placeholder is a few hundred bytes; a longer file is read no further.
constexpr long longestPlaceholder = 1024;

// The whole file when it could be a placeholder, else an empty text, which
// no placeholder is; nothing when it cannot be opened.
std::optional<Text> contentsOf(Build& build, const Text& name) {
  auto file = build.files.openForReading(name);
  if (!file) return std::nullopt;
  long length = build.files.length(*file);
  Text bytes = length <= longestPlaceholder ? build.files.readBytes(*file, static_cast<int>(length)) : Text();
  build.files.close(*file);
  return bytes;
}

// An existing file of the name, whatever it holds, is the user's: it is only
// read, never replaced, even when it cannot be read.
void checkUsersFile(Build& build, const Text& name) {
  if (!contentsOf(build, name)) {
    reportProblem(build, unreadableText + name + keptAsItIsText, {name, 0, 0, "cannot read: " + build.files.failureReason()});
  }
}

// Whether a batch file is one pickmate build may take back: a placeholder
// exactly as a build writes it for its slot, or the Set Options batch file
// exactly as pickmate new ships it, which is no placeholder but was never
// edited either.
bool isUntouched(const Build& build, int menu, int choice, const Text& bytes) {
  return isPlaceholder(build, menu, choice, bytes) || bytes == shippedSetOptionsBatchFile();
}

void generateBatchFile(Build& build, int menu, int choice, std::vector<Slot>& existing) {
  FileSystem& files = build.files;
  Text name = choiceFileName(build.prefixLetter, menu, choice);
  if (files.exists(name)) {
    checkUsersFile(build, name);
    existing.push_back({menu, choice});
    return;
  }
  const Text& choiceText = build.model.itemText(menu, choice);
  if (files.createWhole(name, batchFileText(build, menu, choice, choiceText))) {
    countControlBytes(build, name, choice, choiceText);
    return;
  }
  Text reason = files.failureReason();
  // A file of the name that appeared meanwhile is the user's like any other.
  if (files.exists(name)) {
    checkUsersFile(build, name);
  } else {
    reportProblem(build, creationFailedText, {name, 0, 0, "cannot create: " + reason});
  }
}

// The slot a batch file's name belongs to, if it is one of the system's.
std::optional<Slot> slotOfName(const Build& build, const Text& name) {
  const Text upper = upperCase(name);
  for (int menu = mainMenu; menu < menuCount; ++menu) {
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      if (upper == choiceFileName(build.prefixLetter, menu, choice)) return Slot{menu, choice};
    }
  }
  return std::nullopt;
}

bool definesAnyChoice(const MenuModel& model) {
  for (int menu = mainMenu; menu < menuCount; ++menu) {
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      if (model.itemMark(menu, choice) == mark::choice) return true;
    }
  }
  return false;
}

// What pickmate build does to the folder beyond the builder's own job, each
// named as a note: a placeholder still as a build wrote it for an older text
// of its choice is written again, an untouched one whose choice is gone is
// removed; a batch file with edits stays. None is touched while the build
// counts an error (a line skipped may be the choice's), when the definition
// defines no choice at all (an emptied file is more likely a slip than the
// end of every choice), or when it is read-only.
class ChoiceFollowing {
 public:
  explicit ChoiceFollowing(Build& build) : build_(build) {
    if (build.errorCount() > 0) held_ = keptWhileErrorsText;
    else if (!definesAnyChoice(build.model)) held_ = keptWithoutChoicesText;
  }

  void refresh(const Slot& slot) {
    const Text name = choiceFileName(build_.prefixLetter, slot.menu, slot.choice);
    const Text& choiceText = build_.model.itemText(slot.menu, slot.choice);
    const FileText current = batchFileText(build_, slot.menu, slot.choice, choiceText);
    std::optional<Text> bytes = contentsOf(build_, name);
    if (!bytes || *bytes == current.bytes() || !isPlaceholder(build_, slot.menu, slot.choice, *bytes)) return;
    if (!mayChange(name, olderTextText)) return;
    // Gone for a moment: a build killed here leaves the choice without a
    // file, which the next build writes again.
    if (!build_.files.remove(name)) {
      reportProblem(build_, creationFailedText, {name, 0, 0, "cannot refresh: " + build_.files.failureReason()});
    } else if (!build_.files.createWhole(name, current)) {
      reportProblem(build_, creationFailedText, {name, 0, 0, "cannot create: " + build_.files.failureReason()});
    } else {
      note(placeholderRewritten, name, olderTextText + writtenAgainText);
      countControlBytes(build_, name, slot.choice, choiceText);
    }
  }

  // Batch files of choices the definition no longer has.
  void removeOrphans() {
    for (const Text& name : build_.files.names()) {
      auto slot = slotOfName(build_, name);
      if (!slot || build_.model.itemMark(slot->menu, slot->choice) == mark::choice) continue;
      std::optional<Text> bytes = contentsOf(build_, name);
      if (!bytes || !isUntouched(build_, slot->menu, slot->choice, *bytes)) {
        note(batchFileKept, name, bytes ? editedOrphanText : unreadOrphanText);
        continue;
      }
      const Text what = *bytes == shippedSetOptionsBatchFile() ? shippedOrphanText : orphanText;
      if (!mayChange(name, what)) continue;
      if (build_.files.remove(name)) {
        note(placeholderRemoved, name, what + removedText);
      } else {
        countError(build_, {name, 0, 0, "cannot remove: " + build_.files.failureReason()});
      }
    }
  }

 private:
  // Whether the file may be changed; a note says why not when it may not.
  bool mayChange(const Text& name, const Text& what) {
    Text held = !held_.empty() ? held_ : build_.files.isReadOnly(name) ? keptReadOnlyText : Text();
    if (held.empty()) return true;
    note(placeholderKept, name, what + held);
    return false;
  }

  void note(const ProblemKind& kind, const Text& name, const Text& message) {
    build_.report.add(kind, {name, 0, 0, message});
  }

  Build& build_;
  Text held_;  // why no placeholder is changed at all; empty when they may be
};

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

void generateItemBatchFiles(Build& build) {
  Console& console = build.console;
  console.newLine();
  build.files.closeAll();  // the patched menu program is still open
  console.newLine();
  console.writeText(generatingText);
  std::vector<Slot> existing;
  for (int menu = mainMenu; menu < menuCount; ++menu) {
    console.writeText(build.progressMark);
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      if (build.model.itemMark(menu, choice) == mark::choice) generateBatchFile(build, menu, choice, existing);
    }
  }
  if (!build.settings.followChoices) return;
  ChoiceFollowing following(build);
  for (const Slot& slot : existing) following.refresh(slot);
  following.removeOrphans();
}

}  // namespace pickmate
