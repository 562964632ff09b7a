#include "menu_program_patch.h"

#include <cmath>

#include "failure.h"
#include "patch_layout.h"
#include "refusal.h"

namespace pickmate {

namespace {

using namespace patchLayout;

// Where in the patchTable a word lies, in bytes from its start.
constexpr int tableOffset(int word) { return 2 * word; }

// Position arithmetic keeps to 16 bits, as the positions themselves do.
int offsetPosition(int position, int offset) {
  int result = position + offset;
  if (result > lastPosition || result < -lastPosition - 1) {
    throw DosFailure(failure::overflow, location::pointerWord, "position beyond 16 bits");
  }
  return result;
}

void seekTo(FileSystem& files, FileHandle file, int position) {
  // A pointer word whose high byte is 0 names a place before the file's start.
  if (position < 0) throw DosFailure(failure::improperArgument, location::fileSeek, "negative position");
  files.seek(file, position);
}

Text field(const Text& text, int width) { return fitText(centerText(text, width), width); }

Text byteText(int value) { return Text(1, static_cast<char>(value & 0xFF)); }

class ProgramPatcher {
 public:
  ProgramPatcher(Build& build, FileHandle file) : build_(build), files_(build.files), file_(file) {}

  void patch() {
    table_ = readPointerWord(files_, file_, patchTablePointer);
    writeField(files_, file_, programNameField, build_.menuProgramName());
    const MenuModel& model = build_.model;
    writeTitleRecord(word::titleRecord, model.titleAttr, model.titleText);
    writeTitleRecord(word::subtitleRecord, model.subtitleAttr, model.subtitleText);
    writeByteAt(word::frameAttrByte, model.borderAttr);
    writeByteAt(word::textAttrByte, model.textAttr);
    writeByteAt(word::blockAttrByte, model.blockAttr);
    writePrefixSlot(word::prefixSlotFirst);
    writePrefixSlot(word::prefixSlotSecond);
    writeByteAt(word::statusAttrByte, model.borderAttr);
    writeByteAt(word::ruleAttrByte, model.borderAttr);
    int exitSlot = recordAt(word::exitSlot);
    writeByte(offsetPosition(exitSlot, exitSlotFlag), model.exitFlag);
    writeByte(offsetPosition(exitSlot, exitSlotAttr), model.borderAttr);
    for (int menu = mainMenu; menu < patchLayout::menuCount; ++menu) {
      build_.console.writeText(build_.progressMark);
      writeMenuRecord(menu);
    }
  }

 private:
  int recordAt(int word) { return readPointerWord(files_, file_, offsetPosition(table_, tableOffset(word))); }

  void writeByte(int position, int value) { writeField(files_, file_, position, byteText(value)); }
  void writeByteAt(int word, int value) { writeByte(recordAt(word), value); }

  void writeTitleRecord(int word, int attr, const Text& text) {
    int record = recordAt(word);
    writeByte(offsetPosition(record, textRecordAttr), attr);
    writeField(files_, file_, offsetPosition(record, textRecordText), field(text, titleWidth));
  }

  void writePrefixSlot(int word) {
    int slot = recordAt(word);
    writeByte(offsetPosition(slot, slotSign), builtSign);
    writeField(files_, file_, offsetPosition(slot, slotLetter), build_.prefixLetter);
  }

  void writeMenuRecord(int menu) {
    const MenuModel& model = build_.model;
    int record = recordAt(word::patchFirstMenuWord + menu);
    // The main menu's flag byte belongs to the menu program.
    if (menu != mainMenu) {
      bool opened = model.itemMark(mainMenu, menu) == mark::opensSubMenu;
      writeByte(offsetPosition(record, menuSubmenuFlag), opened ? mark::opensSubMenu : mark::none);
    }
    seekTo(files_, file_, offsetPosition(record, menuMarks));
    for (int choice = 1; choice <= choicesPerMenu; ++choice) files_.writeBytes(file_, byteText(model.itemMark(menu, choice)));
    writeByte(offsetPosition(record, menuHeadAttr), model.headAttr(menu));
    writeField(files_, file_, offsetPosition(record, menuHeadText), field(model.headText(menu), headWidth));
    writeByte(offsetPosition(record, menuTextAttr), model.textAttr);
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      int position = offsetPosition(record, menuChoice(choice));
      writeField(files_, file_, position, field(model.itemText(menu, choice), choiceWidth));
    }
  }

  Build& build_;
  FileSystem& files_;
  FileHandle file_;
  int table_ = 0;
};

}  // namespace

int pointerPosition(unsigned char low, unsigned char high) {
  // 256 * (high - 1) overflows a 16-bit integer from a high byte of 129 on.
  int page = high - 1;
  if (page > 127) throw DosFailure(failure::overflow, location::pointerWord, "pointer word beyond 16 bits");
  return 256 * page + low;
}

int readPointerWord(FileSystem& files, FileHandle file, int position) {
  seekTo(files, file, position);
  Text low = files.readBytes(file, 1);
  Text high = files.readBytes(file, 1);
  if (low.empty() || high.empty()) {
    throw DosFailure(failure::improperArgument, location::pointerWord, "pointer word past the end of the file");
  }
  return pointerPosition(static_cast<unsigned char>(low[0]), static_cast<unsigned char>(high[0]));
}

void writeField(FileSystem& files, FileHandle file, int position, const Text& bytes) {
  seekTo(files, file, position);
  files.writeBytes(file, bytes);
}

Text centerText(const Text& text, int width) {
  double blanks = width / 2.0 - static_cast<double>(text.size()) / 2.0 - 0.3;
  // Rounded half to even, as a real stored into an integer is; a text wider
  // than the field gets no blanks rather than failing.
  long count = std::lrint(blanks);
  return Text(static_cast<std::size_t>(count > 0 ? count : 0), ' ') + text;
}

Text fitText(const Text& text, int width) {
  std::size_t size = width > 0 ? static_cast<std::size_t>(width) : 0;
  return (text + Text(size, ' ')).substr(0, size);
}

void patchMenuProgram(Build& build) {
  Console& console = build.console;
  Text name = build.menuProgramName();
  auto file = build.files.openForUpdate(name, true);
  if (!file) endUnableToOpen(build, name);
  console.newLine();
  console.writeText("* Building " + name + "       ");
  try {
    ProgramPatcher(build, *file).patch();
  } catch (DosFailure& failure) {
    failure.nameFile(name);  // a pointer word that leads nowhere is this file's fault too
    throw;
  }
}

}  // namespace pickmate
