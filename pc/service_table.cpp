/*
 * Answers the software interrupts of the program on the emulated PC. answerInterrupt looks the
 * call up with findService and runs the handler found, which takes its arguments from the
 * registers, acts on the machine and puts its results back into the same registers. Several video
 * handlers keep their state in the BIOS data area of emulated memory, where others read it back;
 * the mouse handlers share one MouseState. A call that cannot be answered stops the machine with a
 * text from describeCall.
 */
#include "service_table.h"

#include <cstdio>
#include <string>

#include "bios_data.h"
#include "machine.h"

namespace pickmate::pc {

namespace {

using bios::biosData;

// Pads with zeros to the given digits, so 9 in two digits is "09". The buffer has room for seven
// digits and the terminator.
std::string hex(unsigned value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// Collects bytes up to the end character, which is left out. The limit of 64 KB ends the loop when
// that character does not turn up.
std::string dosString(const Machine& machine, std::uint16_t segment, std::uint16_t offset, char end) {
  std::string text;
  for (std::uint32_t at = linear(segment, offset); text.size() < 0x10000; ++at) {
    const char c = static_cast<char>(machine.memory().byte(at));
    if (c == end) break;
    text += c;
  }
  return text;
}

// Handlers that begin with this test return on a monochrome PC with the registers untouched, which
// is how the program learns that the function is absent.
bool egaOrLater(const Machine& machine) { return !machine.setup().monochrome; }

// --- INT 10h, video ----------------------------------------------------------

void setMode(Machine& m, Registers& r) { m.setVideoMode(r.al()); }

void setCursorShape(Machine& m, Registers& r) { m.memory().setWord(biosData + bios::cursorShape, r.cx); }

// Each page has its own word, with the row in DH and the column in DL. The mask keeps the page
// within 0 to 7; page 3 is the word at offset 6.
void setCursorPosition(Machine& m, Registers& r) {
  m.memory().setWord(biosData + bios::cursorPositions + 2 * (r.bh() & 7), r.dx);
}

void readCursor(Machine& m, Registers& r) {
  r.cx = m.memory().word(biosData + bios::cursorShape);
  r.dx = m.memory().word(biosData + bios::cursorPositions + 2 * (r.bh() & 7));
}

void selectPage(Machine& m, Registers& r) {
  const std::uint8_t page = r.al() & 7;
  m.memory().setByte(biosData + bios::activePage, page);
  // With 4096 bytes a page, page 2 starts at offset 8192. The page size is read from the BIOS
  // data, so it must be right for the current mode before a page is selected.
  m.memory().setWord(biosData + bios::pageOffset, page * m.memory().word(biosData + bios::pageBytes));
}

void teletype(Machine& m, Registers& r) { m.teletype(r.al()); }

void getMode(Machine& m, Registers& r) {
  r.setAl(m.memory().byte(biosData + bios::videoMode));
  r.setAh(m.memory().word(biosData + bios::columns));
  r.setBh(m.memory().byte(biosData + bios::activePage));
}

void setBlink(Machine& m, Registers& r) {
  if (!egaOrLater(m)) return;  // the Hercules BIOS has no such function and leaves it
  m.setBlink(r.bl() != 0);
}

// Serves three table entries, told apart by AL. Only the two BIOS data fields change: of 400 scan
// lines, height 8 leaves 50 rows (stored as 49), 14 leaves 28 (27) and 16 leaves 25 (24).
void loadFont(Machine& m, Registers& r) {
  if (!egaOrLater(m)) return;
  const int height = r.al() == 0x12 ? 8 : r.al() == 0x11 ? 14 : 16;
  m.memory().setWord(biosData + bios::characterHeight, height);
  m.memory().setByte(biosData + bios::rowsLessOne, 400 / height - 1);
}

void alternateInformation(Machine& m, Registers& r) {
  if (!egaOrLater(m)) return;  // BL stays 10h: no EGA
  r.setBh(0);                  // colour
  r.setBl(3);                  // 256 KB
  r.cx = 0x0009;
}

void selectScanLines(Machine& m, Registers& r) {
  if (!egaOrLater(m)) return;
  r.setAl(0x12);  // done
}

// --- INT 16h, keyboard ---------------------------------------------------------

void readKey(Machine& m, Registers& r) {
  // With no key there is nothing to put in AX yet, so the handler leaves the registers alone and
  // returns without an answer.
  if (!m.keyInBuffer()) {
    m.waitAndRetry();
    return;
  }
  r.ax = m.takeKeyFromBuffer();
}

// The zero flag set means no key, and AX then keeps its value. The key is peeked at and not taken,
// since the program fetches it with a later read.
void checkKey(Machine& m, Registers& r) {
  const bool waiting = m.keyInBuffer();
  r.setZero(!waiting);
  if (waiting) r.ax = m.peekKeyInBuffer();
}

// --- INT 1Ah, clock ------------------------------------------------------------

void readTicks(Machine& m, Registers& r) {
  // Read once, so that both halves belong to the same count: 0x00123456 gives CX = 0x0012 and DX =
  // 0x3456. AL = 0 reports that no midnight has passed.
  const std::uint32_t ticks = m.ticks();
  r.cx = ticks >> 16;
  r.dx = ticks & 0xFFFF;
  r.setAl(0);
}

// --- INT 21h, DOS ----------------------------------------------------------------

void writeCharacter(Machine& m, Registers& r) { m.teletype(r.dl()); }

void printString(Machine& m, Registers& r) {
  for (char c : dosString(m, r.ds, r.dx, '$')) m.teletype(static_cast<std::uint8_t>(c));
}

// The answer is the number of drives. The drive asked for in DL is not looked at, so currentDrive
// goes on answering C:.
void selectDrive(Machine&, Registers& r) { r.setAl(3); }  // A:, B: and C:

// Drives count from 0 here, which makes C: number 2.
void currentDrive(Machine&, Registers& r) { r.setAl(2); }  // C:

// A vector takes four bytes from address 0 on, offset first and segment second: INT 21h has its
// offset at 0x84 and its segment at 0x86. getVector reads the same layout.
void setVector(Machine& m, Registers& r) {
  m.memory().setWord(r.al() * 4, r.dx);
  m.memory().setWord(r.al() * 4 + 2, r.ds);
}

void getVector(Machine& m, Registers& r) {
  r.bx = m.memory().word(r.al() * 4);
  r.es = m.memory().word(r.al() * 4 + 2);
}

// The major version goes in AL and the minor in AH, the reverse of how the number reads in hex.
void dosVersion(Machine&, Registers& r) {
  r.ax = 0x0005;  // 5.0
  r.bx = 0;
  r.cx = 0;
}

void changeDirectory(Machine& m, Registers& r) {
  const bool found = m.changeDirectory(dosString(m, r.ds, r.dx, '\0'));
  r.setCarry(!found);
  if (!found) r.ax = 3;  // path not found
}

void openFile(Machine& m, Registers& r) {
  // The low three bits are the access mode, 0 being read only. The sharing bits above them pass:
  // 0x40 is let through, 0x42 is refused.
  if ((r.al() & 7) != 0) {
    // The menu directory is the user's: the PC opens its files to read only.
    r.setCarry(true);
    r.ax = 5;  // access denied
    return;
  }
  const int handle = m.openFile(dosString(m, r.ds, r.dx, '\0'));
  r.setCarry(handle < 0);
  // A negative result carries the DOS error code: -2 becomes carry set and AX = 2.
  r.ax = handle < 0 ? -handle : handle;
}

void closeFile(Machine& m, Registers& r) {
  const bool closed = m.closeFile(r.bx);
  r.setCarry(!closed);
  if (!closed) r.ax = 6;  // invalid handle
}

// Reading 0 bytes is a success with carry clear, which is how DOS reports the end of the file. A
// negative result is given to the program as error 6, invalid handle.
void readFile(Machine& m, Registers& r) {
  const int bytes = m.readFile(r.bx, linear(r.ds, r.dx), r.cx);
  r.setCarry(bytes < 0);
  r.ax = bytes < 0 ? 6 : bytes;
}

void exitProgram(Machine& m, Registers& r) { m.exitProgram(r.al()); }

void endProgram(Machine& m, Registers&) { m.exitProgram(0); }

// --- INT 28h and 2Fh, idle ---------------------------------------------------------

void idle(Machine&, Registers&) {}

// AL = 0 tells the caller that the function is supported.
void releaseTimeSlice(Machine&, Registers& r) { r.setAl(0); }

// --- INT 33h, mouse -------------------------------------------------------------

void mouseReset(Machine& m, Registers& r) {
  MouseState& mouse = m.mouse();
  mouse.shownLevel = -1;
  mouse.presses = {};
  // AX = FFFFh says that a driver is present, and BX that the mouse has two buttons.
  r.ax = 0xFFFF;
  r.bx = 2;
}

void mouseShow(Machine& m, Registers&) {
  // The level stops at 0, while each hide lowers it further, so hides nest: after two hides from 0
  // it takes two shows to bring the pointer back. A reset leaves -1, where one show is enough.
  if (m.mouse().shownLevel < 0) ++m.mouse().shownLevel;
}

void mouseHide(Machine& m, Registers&) { --m.mouse().shownLevel; }

void mouseState(Machine& m, Registers& r) {
  r.bx = m.mouse().buttons;
  r.cx = m.mouse().x;
  r.dx = m.mouse().y;
}

// BX comes in as the button, 0 or 1, and goes out as its presses since the last call. The count is
// cleared once it is copied, so a press is not reported twice.
void mousePresses(Machine& m, Registers& r) {
  MouseState& mouse = m.mouse();
  const int button = r.bx & 1;
  r.ax = mouse.buttons;
  r.bx = mouse.presses[button];
  r.cx = mouse.lastPress[button][0];
  r.dx = mouse.lastPress[button][1];
  mouse.presses[button] = 0;
}

constexpr int any = anyValue;

}  // namespace

// The numbers in a row are the interrupt, AH, AL and BL. No two rows match the same call at
// present; a general row added beside a specific one must come after it, since the first match
// wins. The table is built once and stays, so pointers to its entries remain valid.
const std::vector<Service>& serviceTable() {
  static const std::vector<Service> table = {
      {0x10, 0x00, any, any, "set video mode", setMode},
      {0x10, 0x01, any, any, "set cursor shape", setCursorShape},
      {0x10, 0x02, any, any, "set cursor position", setCursorPosition},
      {0x10, 0x03, any, any, "read cursor position and shape", readCursor},
      {0x10, 0x05, any, any, "select display page", selectPage},
      {0x10, 0x0E, any, any, "teletype output", teletype},
      {0x10, 0x0F, any, any, "get video mode", getMode},
      {0x10, 0x10, 0x03, any, "blink or bright background", setBlink},
      {0x10, 0x11, 0x11, any, "load the ROM 8x14 font", loadFont},
      {0x10, 0x11, 0x12, any, "load the ROM 8x8 font", loadFont},
      {0x10, 0x11, 0x14, any, "load the ROM 8x16 font", loadFont},
      {0x10, 0x12, any, 0x10, "EGA information", alternateInformation},
      {0x10, 0x12, any, 0x30, "select scan lines for text modes", selectScanLines},
      {0x16, 0x00, any, any, "read key", readKey},
      {0x16, 0x01, any, any, "check for key", checkKey},
      {0x1A, 0x00, any, any, "read tick count", readTicks},
      {0x20, any, any, any, "end program", endProgram},
      {0x21, 0x02, any, any, "write character", writeCharacter},
      {0x21, 0x09, any, any, "write string", printString},
      {0x21, 0x0E, any, any, "select drive", selectDrive},
      {0x21, 0x19, any, any, "current drive", currentDrive},
      {0x21, 0x25, any, any, "set interrupt vector", setVector},
      {0x21, 0x30, any, any, "DOS version", dosVersion},
      {0x21, 0x35, any, any, "get interrupt vector", getVector},
      {0x21, 0x3B, any, any, "change directory", changeDirectory},
      {0x21, 0x3D, any, any, "open file", openFile},
      {0x21, 0x3E, any, any, "close file", closeFile},
      {0x21, 0x3F, any, any, "read file", readFile},
      {0x21, 0x4C, any, any, "end program with exit code", exitProgram},
      {0x28, any, any, any, "DOS idle", idle},
      {0x2F, 0x16, 0x80, any, "release time slice", releaseTimeSlice},
      {0x33, 0x00, 0x00, any, "mouse reset", mouseReset},
      {0x33, 0x00, 0x01, any, "show mouse pointer", mouseShow},
      {0x33, 0x00, 0x02, any, "hide mouse pointer", mouseHide},
      {0x33, 0x00, 0x03, any, "mouse position and buttons", mouseState},
      {0x33, 0x00, 0x05, any, "mouse button presses", mousePresses},
      {0x33, 0x00, 0x21, any, "mouse software reset", mouseReset},
  };
  return table;
}

// INT 10h with AX = 1112h passes over the 8x14 row because AL differs and finds the 8x8 one; AX =
// 1103h matches none and gives null.
const Service* findService(std::uint8_t interrupt, const Registers& r) {
  for (const Service& service : serviceTable()) {
    if (service.interrupt != interrupt) continue;
    if (service.ah != anyValue && service.ah != r.ah()) continue;
    if (service.al != anyValue && service.al != r.al()) continue;
    if (service.bl != anyValue && service.bl != r.bl()) continue;
    return &service;
  }
  return nullptr;
}

// Names only the registers that select the function: INT 10h with AX = 1003h reads "AH=10h
// AL=03h", a mouse call shows all of AX, and INT 20h and 28h show none. A new table row that
// selects by AL or BL needs its case here too.
std::string describeCall(std::uint8_t interrupt, const Registers& r) {
  std::string call = "INT " + hex(interrupt, 2) + "h";
  if (interrupt == 0x33 || interrupt == 0x2F) {
    call += " AX=" + hex(r.ax, 4) + "h";
  } else if (interrupt != 0x20 && interrupt != 0x28) {
    call += " AH=" + hex(r.ah(), 2) + "h";
    if (interrupt == 0x10 && (r.ah() == 0x10 || r.ah() == 0x11)) call += " AL=" + hex(r.al(), 2) + "h";
    if (interrupt == 0x10 && r.ah() == 0x12) call += " BL=" + hex(r.bl(), 2) + "h";
  }
  return call + " at " + hex(r.cs, 4) + ":" + hex(r.ip, 4);
}

void answerInterrupt(Machine& machine, std::uint8_t interrupt, Registers& registers) {
  const Service* service = findService(interrupt, registers);
  if (!service) {
    machine.stop(describeCall(interrupt, registers) + ", which the emulated PC does not answer");
    return;
  }
  // Checked after the lookup, so an unknown mouse function is reported as unanswered whether or
  // not there is a driver.
  if (interrupt == 0x33 && !machine.setup().mouse) {
    machine.stop(describeCall(interrupt, registers) + " with no mouse driver loaded");
    return;
  }
  service->answer(machine, registers);
}

}  // namespace pickmate::pc
