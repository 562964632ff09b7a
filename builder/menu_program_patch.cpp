#include "menu_program_patch.h"

#include <cmath>

#include "failure.h"
#include "refusal.h"

namespace pickmate {

namespace {

// Positions the builder itself knows; every other one comes from the file.
constexpr int patchTablePointer = 3;
constexpr int programNameField = 5;
constexpr int lastPosition = 32767;  // positions are 16-bit signed integers

// Where in the patch table each pointer word lies, in bytes from its start.
namespace tableWordOffset {
constexpr int title = 0;
constexpr int subtitle = 2;
constexpr int borderAttr = 4;
constexpr int textAttr = 6;
constexpr int blockAttr = 8;
constexpr int firstPrefixSlot = 10;
constexpr int secondPrefixSlot = 12;
constexpr int firstMenuRecord = 14;  // one word per menu, main menu first
constexpr int statusAttr = 38;  // the status line's attribute
constexpr int ruleAttr = 40;    // the attribute of the rules under title and heading
constexpr int exitSlot = 42;
}  // namespace tableWordOffset

// Layout of a title or subtitle record.
constexpr int titleTextOffset = 4;
constexpr int titleFieldWidth = 48;

// Layout of a menu record.
namespace menuRecord {
constexpr int subMenuFlag = 0;
constexpr int firstMark = 1;
constexpr int headAttr = 11;
constexpr int headText = 15;
constexpr int headWidth = 78;
constexpr int textAttr = 93;
constexpr int choiceBase = 62;  // choice c at +62 + 35c
constexpr int choiceStride = 35;
constexpr int choiceWidth = 32;
}  // namespace menuRecord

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
  ProgramPatcher(BuilderRun& run, FileHandle file) : run_(run), files_(run.files), file_(file) {}

  void patch() {
    table_ = readPointerWord(files_, file_, patchTablePointer);
    writeField(files_, file_, programNameField, run_.menuProgramName());
    const MenuModel& model = run_.model;
    writeTitleRecord(tableWordOffset::title, model.titleAttr, model.titleText);
    writeTitleRecord(tableWordOffset::subtitle, model.subtitleAttr, model.subtitleText);
    writeByteAt(tableWordOffset::borderAttr, model.borderAttr);
    writeByteAt(tableWordOffset::textAttr, model.textAttr);
    writeByteAt(tableWordOffset::blockAttr, model.blockAttr);
    writePrefixSlot(tableWordOffset::firstPrefixSlot);
    writePrefixSlot(tableWordOffset::secondPrefixSlot);
    writeByteAt(tableWordOffset::statusAttr, model.borderAttr);
    writeByteAt(tableWordOffset::ruleAttr, model.borderAttr);
    int exitSlot = recordAt(tableWordOffset::exitSlot);
    writeByte(exitSlot, model.exitFlag);
    writeByte(offsetPosition(exitSlot, 1), model.borderAttr);
    for (int menu = mainMenu; menu < menuCount; ++menu) {
      run_.console.writeText(run_.progressMark);
      writeMenuRecord(menu);
    }
  }

 private:
  int recordAt(int tableOffset) { return readPointerWord(files_, file_, offsetPosition(table_, tableOffset)); }

  void writeByte(int position, int value) { writeField(files_, file_, position, byteText(value)); }
  void writeByteAt(int tableOffset, int value) { writeByte(recordAt(tableOffset), value); }

  void writeTitleRecord(int tableOffset, int attr, const Text& text) {
    int record = recordAt(tableOffset);
    writeByte(record, attr);
    writeField(files_, file_, offsetPosition(record, titleTextOffset), field(text, titleFieldWidth));
  }

  void writePrefixSlot(int tableOffset) {
    int slot = recordAt(tableOffset);
    writeByte(slot, '@');
    writeField(files_, file_, offsetPosition(slot, 2), run_.prefixLetter);
  }

  void writeMenuRecord(int menu) {
    const MenuModel& model = run_.model;
    int record = recordAt(offsetPosition(tableWordOffset::firstMenuRecord, 2 * menu));
    // The main menu's flag byte belongs to the menu program.
    if (menu != mainMenu) {
      bool opened = model.itemMark(mainMenu, menu) == mark::opensSubMenu;
      writeByte(offsetPosition(record, menuRecord::subMenuFlag), opened ? mark::opensSubMenu : mark::none);
    }
    seekTo(files_, file_, offsetPosition(record, menuRecord::firstMark));
    for (int choice = 1; choice <= choicesPerMenu; ++choice) files_.writeBytes(file_, byteText(model.itemMark(menu, choice)));
    writeByte(offsetPosition(record, menuRecord::headAttr), model.headAttr(menu));
    writeField(files_, file_, offsetPosition(record, menuRecord::headText), field(model.headText(menu), menuRecord::headWidth));
    writeByte(offsetPosition(record, menuRecord::textAttr), model.textAttr);
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      int position = offsetPosition(record, menuRecord::choiceBase + menuRecord::choiceStride * choice);
      writeField(files_, file_, position, field(model.itemText(menu, choice), menuRecord::choiceWidth));
    }
  }

  BuilderRun& run_;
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

void patchMenuProgram(BuilderRun& run) {
  Console& console = run.console;
  Text name = run.menuProgramName();
  auto file = run.files.openForUpdate(name, true);
  if (!file) endUnableToOpen(run, name);
  console.newLine();
  console.writeText("* Building " + name + "       ");
  try {
    ProgramPatcher(run, *file).patch();
  } catch (DosFailure& failure) {
    failure.nameFile(name);  // a pointer word that leads nowhere is this file's fault too
    throw;
  }
}

}  // namespace pickmate
