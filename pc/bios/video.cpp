#include "video.h"

#include "bios_data.h"
#include "hex_text.h"

namespace pickmate::pc {

namespace {

using namespace bios;

constexpr std::uint16_t blankCell = 0x0720;  // a blank in grey on black

// What the host's side costs, in instructions' worth of work (see
// Machine::chargeWork), so that a program writing or scrolling in a loop
// meets its budget as soon as a loop of instructions would: a character
// put, and each row a scroll moves; measured against the emulator's speed.
constexpr std::uint64_t characterWork = 1, rowWork = 1;
// The cells of every page a mode change blanks, at a cell each.
constexpr std::uint32_t pageCells = 0x4000;

}  // namespace

void Video::setMode(std::uint8_t requested) {
  PcMemory& memory = machine_.memory();
  const std::uint8_t mode = requested & 0x7F;
  const bool wanted = monochrome_ ? mode == monoTextMode : (mode == 2 || mode == colourTextMode);
  if (!wanted) {
    machine_.stop("video mode " + hexText(mode, 2) + "h, which the emulated " +
                  (monochrome_ ? "Hercules card" : "VGA") + " does not show");
    return;
  }
  memory.setByte(biosData + videoMode, mode);
  memory.setWord(biosData + columns, screenColumns);
  memory.setWord(biosData + pageBytes, 0x1000);
  memory.setWord(biosData + pageOffset, 0);
  for (int page = 0; page < 8; ++page) memory.setWord(biosData + cursorPositions + 2 * page, 0);
  memory.setWord(biosData + cursorShape, monochrome_ ? 0x0B0C : 0x0607);
  memory.setByte(biosData + activePage, 0);
  memory.setWord(biosData + crtcPort, monochrome_ ? 0x3B4 : 0x3D4);
  // Text mode, video on, blink: what the BIOS writes to the mode-control port.
  modeControl_ = 0x29;
  memory.setByte(biosData + modeRegister, modeControl_);
  // A Hercules card has no EGA BIOS to keep the rows and the character height.
  memory.setByte(biosData + rowsLessOne, monochrome_ ? 0 : screenRows - 1);
  memory.setWord(biosData + characterHeight, monochrome_ ? 0 : 16);
  if (!(requested & 0x80)) {
    memory.fillWords(linear(segment(), 0), blankCell, pageCells);
    machine_.chargeWork(pageCells);
  }
}

void Video::teletype(std::uint8_t character) {
  PcMemory& memory = machine_.memory();
  const std::uint32_t position = biosData + cursorPositions + 2 * memory.byte(biosData + activePage);
  int column = memory.byte(position);
  int row = memory.byte(position + 1);
  const std::uint32_t screenStart = linear(segment(), memory.word(biosData + pageOffset));
  machine_.chargeWork(characterWork);
  switch (character) {
    case 7:
      ++bells_;
      return;
    case 8:
      if (column > 0) --column;
      break;
    case '\r':
      column = 0;
      break;
    case '\n':
      ++row;
      break;
    default:
      memory.setByte(screenStart + 2 * (row * screenColumns + column), character);
      if (++column == screenColumns) {
        column = 0;
        ++row;
      }
  }
  if (row == screenRows) {
    memory.moveWithin(screenStart, screenStart + 2 * screenColumns, 2 * screenColumns * (screenRows - 1));
    for (int c = 0; c < screenColumns; ++c) memory.setWord(screenStart + 2 * ((screenRows - 1) * screenColumns + c), blankCell);
    row = screenRows - 1;
    machine_.chargeWork(rowWork * screenRows);
  }
  memory.setByte(position, column);
  memory.setByte(position + 1, row);
}

ScreenView Video::screen() const {
  const PcMemory& memory = machine_.memory();
  const std::uint32_t start = linear(segment(), memory.word(biosData + pageOffset));
  return ScreenView(memory.bytes<ScreenView::byteCount>(start));
}

std::uint8_t Video::mode() const { return machine_.memory().byte(biosData + videoMode); }

std::uint16_t Video::segment() const { return mode() == monoTextMode ? monoSegment : colourSegment; }

bool Video::blinkEnabled() const { return modeControl_ & blinkBit; }

bool Video::cursorHidden() const { return machine_.memory().byte(biosData + cursorShape + 1) & 0x20; }

int Video::cursorRow() const {
  const PcMemory& memory = machine_.memory();
  return memory.byte(biosData + cursorPositions + 2 * memory.byte(biosData + activePage) + 1) + 1;
}

int Video::cursorColumn() const {
  const PcMemory& memory = machine_.memory();
  return memory.byte(biosData + cursorPositions + 2 * memory.byte(biosData + activePage)) + 1;
}

bool Video::writePort(std::uint16_t port, std::uint8_t value) {
  if (port != (monochrome_ ? 0x3B8 : 0x3D8)) return false;
  modeControl_ = value;
  return true;
}

void Video::setCursorShape(Registers& r) { machine_.memory().setWord(biosData + cursorShape, r.cx); }

void Video::setCursorPosition(Registers& r) {
  machine_.memory().setWord(biosData + cursorPositions + 2 * (r.bh() & 7), r.dx);
}

void Video::readCursor(Registers& r) {
  r.cx = machine_.memory().word(biosData + cursorShape);
  r.dx = machine_.memory().word(biosData + cursorPositions + 2 * (r.bh() & 7));
}

void Video::selectPage(Registers& r) {
  PcMemory& memory = machine_.memory();
  const std::uint8_t page = r.al() & 7;
  memory.setByte(biosData + activePage, page);
  memory.setWord(biosData + pageOffset, page * memory.word(biosData + pageBytes));
}

void Video::getMode(Registers& r) {
  const PcMemory& memory = machine_.memory();
  r.setAl(memory.byte(biosData + videoMode));
  r.setAh(memory.word(biosData + columns));
  r.setBh(memory.byte(biosData + activePage));
}

void Video::setBlink(Registers& r) {
  if (!egaOrLater()) return;  // the Hercules BIOS has no such function and leaves it
  modeControl_ = r.bl() != 0 ? (modeControl_ | blinkBit) : (modeControl_ & ~blinkBit);
  machine_.memory().setByte(biosData + modeRegister, modeControl_);
}

void Video::loadFont(Registers& r) {
  if (!egaOrLater()) return;
  const int height = r.al() == 0x12 ? 8 : r.al() == 0x11 ? 14 : 16;
  machine_.memory().setWord(biosData + characterHeight, height);
  machine_.memory().setByte(biosData + rowsLessOne, 400 / height - 1);
}

void Video::alternateInformation(Registers& r) {
  if (!egaOrLater()) return;  // BL stays 10h: no EGA
  r.setBh(0);                 // colour
  r.setBl(3);                 // 256 KB
  r.cx = 0x0009;
}

void Video::selectScanLines(Registers& r) {
  if (!egaOrLater()) return;
  r.setAl(0x12);  // done
}

}  // namespace pickmate::pc
