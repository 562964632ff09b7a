/*
 * Runs a .COM program on libx86emu, whose memory accesses and interrupts come back to the Machine
 * through two callbacks. The constructor fills the BIOS data area and loads the program; run()
 * then executes until a callback or service asks for a stop, the program halts or the instruction
 * limit is reached. Software interrupts go to answerInterrupt with the Machine and a copy of the
 * registers. Typed keys wait in pendingKeys_ and enter the BIOS ring buffer one at a time, when
 * the program asks and the ring is empty. end_ decides whether another run() goes on or just
 * returns the earlier result.
 */
#include "machine.h"

#include <x86emu.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "bios_data.h"
#include "service_table.h"
#include "text.h"

namespace pickmate::pc {

namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t environmentSegment = 0x0700;
constexpr std::uint16_t programSegment = 0x0800;  // the PSP; the program at 0100h
constexpr std::uint16_t programOffset = 0x0100;
// 0xFE00 bytes: an image of that size ends just below offset 0xFF00, which leaves the top 256
// bytes of the segment to the stack that starts at 0xFFFE.
constexpr std::size_t largestComFile = 0xFF00 - programOffset;
// Each vector leads to its own IRET in the BIOS segment, so a program that
// reads a vector sees a handler there.
constexpr std::uint16_t biosSegment = 0xF000;
constexpr std::uint16_t handlerOffsets = 0x1000;
constexpr std::uint8_t iretOpcode = 0xCF;
constexpr int firstFileHandle = 5;  // 0..4 are the standard devices

// The constructor stores this pointer. It stays valid because a Machine can be neither copied nor
// moved.
Machine& machineOf(x86emu_t* cpu) { return *static_cast<Machine*>(cpu->_private); }

std::string hexWord(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  return text;
}

// The low byte of type is the access size and the rest its kind. Memory goes through PcMemory's
// programRead and programWrite, while the Machine's own code uses calls such as byte() and
// setWord().
unsigned onMemory(x86emu_t* cpu, u32 address, u32* value, unsigned type) {
  Machine& machine = machineOf(cpu);
  unsigned size = type & 0xFF;
  unsigned bytes = size == X86EMU_MEMIO_16 ? 2 : size == X86EMU_MEMIO_32 ? 4 : 1;
  switch (type & ~0xFFu) {
    case X86EMU_MEMIO_R:
    case X86EMU_MEMIO_X:
      *value = machine.memory().programRead(address, bytes);
      return 0;
    case X86EMU_MEMIO_W:
      machine.memory().programWrite(address, *value, bytes);
      return 0;
    case X86EMU_MEMIO_O:
      // Just a byte written to the card's mode-control port is accepted. Wider writes and other
      // ports fall through to the stop below.
      if (bytes == 1 && machine.writePort(address, *value)) return 0;
      [[fallthrough]];
    default:
      // The services stand for the whole BIOS: a program that talks to the
      // hardware itself would see ports that are not there.
      *value = 0xFFFFFFFF;
      machine.stop(std::string("I/O port ") + hexWord(address) + "h " +
                   ((type & ~0xFFu) == X86EMU_MEMIO_I ? "read" : "written") + " at " +
                   hexWord(cpu->x86.saved_cs) + ":" + hexWord(cpu->x86.saved_eip));
      return 1;
  }
}

// The service works on a copy of the registers, and what it changes is written back afterwards.
// DS, BP, CS and IP are passed in for reading only: changes to them are dropped. Returning 1 tells
// the emulator the interrupt is dealt with, so it does not jump through the vector table.
int onInterrupt(x86emu_t* cpu, u8 number, unsigned type) {
  Machine& machine = machineOf(cpu);
  if ((type & 0xFF) != INTR_TYPE_SOFT) {
    machine.stop("CPU fault " + hexWord(number).substr(2) + "h at " + hexWord(cpu->x86.saved_cs) + ":" +
                 hexWord(cpu->x86.saved_eip));
    return 1;
  }
  Registers registers;
  registers.ax = cpu->x86.R_AX;
  registers.bx = cpu->x86.R_BX;
  registers.cx = cpu->x86.R_CX;
  registers.dx = cpu->x86.R_DX;
  registers.si = cpu->x86.R_SI;
  registers.di = cpu->x86.R_DI;
  registers.bp = cpu->x86.R_BP;
  registers.ds = cpu->x86.R_DS;
  registers.es = cpu->x86.R_ES;
  registers.flags = cpu->x86.R_FLG;
  registers.cs = cpu->x86.saved_cs;
  registers.ip = cpu->x86.saved_eip;
  const std::uint16_t oldEs = registers.es;
  answerInterrupt(machine, number, registers);
  cpu->x86.R_AX = registers.ax;
  cpu->x86.R_BX = registers.bx;
  cpu->x86.R_CX = registers.cx;
  cpu->x86.R_DX = registers.dx;
  cpu->x86.R_SI = registers.si;
  cpu->x86.R_DI = registers.di;
  cpu->x86.R_FLG = registers.flags;
  // A segment register needs this call rather than a plain store, because the emulator keeps a
  // base address beside the selector and both must change together.
  if (registers.es != oldEs) x86emu_set_seg_register(cpu, cpu->x86.R_ES_SEL, registers.es);
  return 1;
}

// The entry of a folder whose name is this DOS name in any case.
std::optional<fs::path> entryByDosName(const fs::path& folder, const std::string& name) {
  // With the error code, a folder that cannot be opened gives no entry instead of an exception. If
  // two Linux names differ only in case, the one the iterator meets first is taken.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (upperCase(entry.path().filename().string()) == upperCase(name)) return entry.path();
  }
  return std::nullopt;
}

}  // namespace

Machine::Machine(const MachineSetup& setup) : setup_(setup) {
  cpu_ = x86emu_new(X86EMU_PERM_RWX, X86EMU_PERM_RW);
  cpu_->_private = this;
  x86emu_set_memio_handler(cpu_, onMemory);
  x86emu_set_intr_handler(cpu_, onInterrupt);
  // A constructor that throws never gets its destructor run, so the emulator has to be freed here
  // when the program cannot be loaded.
  try {
    setUpBiosData();
    loadProgram();
  } catch (...) {
    x86emu_done(cpu_);
    throw;
  }
}

Machine::~Machine() { x86emu_done(cpu_); }

void Machine::setUpBiosData() {
  for (int vector = 0; vector < 256; ++vector) {
    // Vector 10h, for example, gets its IRET at F000:1010, and the four bytes from address 40h
    // point there. Without a mouse, vector 33h stays 0:0, which a program can test before it calls
    // the driver.
    const std::uint16_t offset = handlerOffsets + vector;
    memory_.setByte(linear(biosSegment, offset), iretOpcode);
    const bool absent = vector == 0x33 && !setup_.mouse;
    memory_.setWord(vector * 4, absent ? 0 : offset);
    memory_.setWord(vector * 4 + 2, absent ? 0 : biosSegment);
  }
  using namespace bios;
  memory_.setWord(biosData + equipment, setup_.monochrome ? 0x0036 : 0x0026);
  memory_.setWord(biosData + memoryKilobytes, conventionalEnd / 1024);
  memory_.setWord(biosData + keyboardHead, keyboardBufferStart);
  memory_.setWord(biosData + keyboardTail, keyboardBufferStart);
  memory_.setWord(biosData + keyboardStart, keyboardBufferStart);
  memory_.setWord(biosData + keyboardEnd, keyboardBufferEnd);
  memory_.copyIn(biosData + interApplication, setup_.interApplicationArea.data(), setup_.interApplicationArea.size());
  setVideoMode(setup_.monochrome ? monoTextMode : colourTextMode);
  setTicks(setup_.ticks);
}

void Machine::loadProgram() {
  const fs::path path = hostPath(setup_.programName);
  std::ifstream file(path, std::ios::binary);
  if (path.empty() || !file) throw std::runtime_error("cannot read " + (setup_.driveC / setup_.programName).string());
  std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (image.size() > largestComFile) throw std::runtime_error(path.string() + " is too large for a .COM program");
  memory_.copyIn(linear(programSegment, programOffset), image.data(), image.size());

  // The environment: no variables, then the program's own path, as DOS 3 and later give it.
  const std::string ownPath = "C:\\" + upperCase(setup_.programName);
  std::uint32_t at = linear(environmentSegment, 0);
  memory_.setByte(at++, 0);
  memory_.setByte(at++, 0);
  // The two zero bytes above end the empty variable list. This word counts the strings that
  // follow, here just the path, which is copied with its closing zero.
  memory_.setWord(at, 1);
  memory_.copyIn(at + 2, ownPath.c_str(), ownPath.size() + 1);

  const std::uint32_t psp = linear(programSegment, 0);
  memory_.setWord(psp, 0x20CD);  // INT 20h, where a RET from the program lands
  memory_.setWord(psp + 2, conventionalEnd >> 4);
  memory_.setWord(psp + 0x2C, environmentSegment);
  // At most 126 characters fit: they fill 81h to FEh, and the carriage return takes FFh, the last
  // byte before the program's code. The tail " F3" gives length 3 and puts the return at 84h.
  std::string tail = setup_.commandTail.substr(0, 126);
  memory_.setByte(psp + 0x80, tail.size());
  memory_.copyIn(psp + 0x81, tail.data(), tail.size());
  memory_.setByte(psp + 0x81 + tail.size(), '\r');

  for (sel_t* segment : {cpu_->x86.R_CS_SEL, cpu_->x86.R_DS_SEL, cpu_->x86.R_ES_SEL, cpu_->x86.R_SS_SEL}) {
    x86emu_set_seg_register(cpu_, segment, programSegment);
  }
  cpu_->x86.R_EIP = programOffset;
  cpu_->x86.R_ESP = 0xFFFE;
  // A near RET at the program's top level pops this zero and so jumps to offset 0 of the PSP,
  // where the INT 20h stands.
  memory_.setWord(linear(programSegment, 0xFFFE), 0);
  cpu_->x86.R_FLG = 0x0202;  // interrupts on
}

// The order matters: the wipe covers the environment, the PSP and the program, so it must come
// before loadProgram() writes them. Keys still in pendingKeys_, the key costs and the mouse state
// carry over to the new program.
void Machine::startProgram(const std::string& dosName, const std::string& commandTail) {
  setup_.programName = dosName;
  setup_.commandTail = commandTail;
  files_.clear();
  filePositions_.clear();
  end_ = RunEnd::waiting;
  exitCode_ = -1;
  stopReason_.clear();
  // The program's memory as DOS hands it over: nothing of the last one left.
  std::memset(memory_.at(linear(environmentSegment, 0)), 0, conventionalEnd - linear(environmentSegment, 0));
  loadProgram();
}

void Machine::clearKeyboard() {
  // Head equal to tail means empty. Keys still in pendingKeys_ are not touched and can be handed
  // over later.
  memory_.setWord(bios::biosData + bios::keyboardHead, memory_.word(bios::biosData + bios::keyboardTail));
}

RunEnd Machine::run(std::uint64_t instructionLimit) {
  // An exited or stopped program is not resumed; only startProgram() sets end_ back to waiting.
  if (end_ != RunEnd::waiting) return end_;
  stopRequested_ = false;
  waiting_ = false;
  // max_instr is compared with the running total, so the limit is added to it: after 1,000
  // instructions, a limit of 500 ends the run at 1,500.
  cpu_->max_instr = cpu_->x86.R_TSC + instructionLimit;
  unsigned why = x86emu_run(cpu_, X86EMU_RUN_MAX_INSTR);
  // A stop that was asked for may fall on the very instruction that reaches the limit. It must not
  // be reported as a program that loops.
  if (!stopRequested_ && (why & X86EMU_RUN_MAX_INSTR)) {
    stop(std::to_string(instructionLimit) + " instructions without waiting for a key, at " +
         hexWord(cpu_->x86.R_CS) + ":" + hexWord(cpu_->x86.R_IP));
  }
  // A HLT ends the run too: the program sleeps until the next tick, which
  // is the caller's to give.
  if (end_ == RunEnd::waiting) noteWait();
  return end_;
}

// Closes the cost entry of the last key handed over by taking the counters' growth since then.
// Further waits without a new key find the entry closed and leave its numbers alone.
void Machine::noteWait() {
  if (!keyCostOpen_) return;
  keyCosts_.back().instructions = instructions() - costStartInstructions_;
  keyCosts_.back().videoWrites = videoWrites() - costStartVideoWrites_;
  keyCostOpen_ = false;
}

void Machine::stop(const std::string& reason) {
  // The first cause wins: a later stop neither replaces an earlier reason nor turns an exit into a
  // stop.
  if (end_ == RunEnd::waiting) {
    end_ = RunEnd::stopped;
    stopReason_ = reason;
  }
  stopRequested_ = true;
  x86emu_stop(cpu_);
}

void Machine::exitProgram(int code) {
  exitCode_ = code;
  end_ = RunEnd::exited;
  // run() closes the key's cost only when the program is still waiting, so an exit has to do it
  // here.
  noteWait();
  stopRequested_ = true;
  x86emu_stop(cpu_);
}

void Machine::waitAndRetry() {
  // saved_eip is where the INT instruction began, so the next run() executes it again. end_ stays
  // waiting, which is what lets that run() go on.
  cpu_->x86.R_EIP = cpu_->x86.saved_eip;
  stopRequested_ = true;
  waiting_ = true;
  x86emu_stop(cpu_);
}

std::uint64_t Machine::instructions() const { return cpu_->x86.R_TSC; }

void Machine::typeKey(std::uint16_t keyWord) { pendingKeys_.push_back(keyWord); }

// A press is counted only when a button goes from up to down, so dragging with it held adds none.
// That is why the old buttons are compared before they are overwritten. Row 2, column 10 becomes x
// 80, y 16.
void Machine::moveMouse(int row, int column, int buttons) {
  for (int button = 0; button < 2; ++button) {
    const int bit = 1 << button;
    if ((buttons & bit) && !(mouse_.buttons & bit)) {
      ++mouse_.presses[button];
      mouse_.lastPress[button] = {column * 8, row * 8};
    }
  }
  mouse_.x = column * 8;
  mouse_.y = row * 8;
  mouse_.buttons = buttons;
}

bool Machine::keyInBuffer() {
  using namespace bios;
  const std::uint16_t head = memory_.word(biosData + keyboardHead);
  const std::uint16_t tail = memory_.word(biosData + keyboardTail);
  if (head != tail) return true;
  if (pendingKeys_.empty()) return false;
  // Handing over a key ends the account of the one before, even if the program never stopped to
  // wait in between. The new entry counts from here.
  noteWait();
  keyCosts_.push_back({});
  keyCostOpen_ = true;
  costStartInstructions_ = instructions();
  costStartVideoWrites_ = videoWrites();
  memory_.setWord(biosData + tail, pendingKeys_.front());
  pendingKeys_.pop_front();
  std::uint16_t next = tail + 2;
  // The ring wraps at its end: with the standard bounds, a key stored at 3Ch moves the tail to
  // 3Eh, which becomes 1Eh.
  if (next >= memory_.word(biosData + keyboardEnd)) next = memory_.word(biosData + keyboardStart);
  memory_.setWord(biosData + keyboardTail, next);
  return true;
}

// Does not check that a key is there: on an empty buffer it returns whatever word the head points
// at. Call it after keyInBuffer() has returned true.
std::uint16_t Machine::peekKeyInBuffer() const {
  return memory_.word(bios::biosData + memory_.word(bios::biosData + bios::keyboardHead));
}

// Also needs keyInBuffer() to have returned true. On an empty buffer the head would step past the
// tail, and the ring would seem to hold old keys.
std::uint16_t Machine::takeKeyFromBuffer() {
  using namespace bios;
  const std::uint16_t head = memory_.word(biosData + keyboardHead);
  const std::uint16_t key = memory_.word(biosData + head);
  std::uint16_t next = head + 2;
  if (next >= memory_.word(biosData + keyboardEnd)) next = memory_.word(biosData + keyboardStart);
  memory_.setWord(biosData + keyboardHead, next);
  return key;
}

std::string Machine::keyboardText() const {
  using namespace bios;
  std::string text;
  std::uint16_t at = memory_.word(biosData + keyboardHead);
  const std::uint16_t tail = memory_.word(biosData + keyboardTail);
  const std::uint16_t start = memory_.word(biosData + keyboardStart);
  const std::uint16_t end = memory_.word(biosData + keyboardEnd);
  // The program can write these pointers itself, so the walk gives up after 64 steps or as soon as
  // it leaves the buffer. Only the character byte is taken; a function key such as 0x3D00 adds a
  // zero character.
  for (int guard = 0; at != tail && guard < 64; ++guard) {
    if (at < start || at >= end) break;
    text += static_cast<char>(memory_.byte(biosData + at));
    at = at + 2 >= end ? start : at + 2;
  }
  return text;
}

std::array<std::uint8_t, 16> Machine::interApplicationArea() const {
  std::array<std::uint8_t, 16> area;
  std::copy_n(memory_.at(bios::biosData + bios::interApplication), area.size(), area.begin());
  return area;
}

void Machine::setTicks(std::uint32_t ticks) {
  // Low word first: 0x1800B0 is stored as 00B0h at 6Ch and 0018h at 6Eh.
  memory_.setWord(bios::biosData + bios::ticks, ticks & 0xFFFF);
  memory_.setWord(bios::biosData + bios::ticks + 2, ticks >> 16);
}

std::uint32_t Machine::ticks() const {
  return memory_.word(bios::biosData + bios::ticks) | (std::uint32_t{memory_.word(bios::biosData + bios::ticks + 2)} << 16);
}

std::uint8_t Machine::videoMode() const { return memory_.byte(bios::biosData + bios::videoMode); }

bool Machine::blinkEnabled() const { return modeControl_ & bios::blinkBit; }

// Changes modeControl_ but not the BIOS copy of the register, since a port write by the program
// bypasses the BIOS. blinkEnabled() therefore reads modeControl_, while setBlink() updates both.
bool Machine::writePort(std::uint16_t port, std::uint8_t value) {
  if (port != (setup_.monochrome ? 0x3B8 : 0x3D8)) return false;
  modeControl_ = value;
  return true;
}

void Machine::setBlink(bool on) {
  modeControl_ = on ? (modeControl_ | bios::blinkBit) : (modeControl_ & ~bios::blinkBit);
  memory_.setByte(bios::biosData + bios::modeRegister, modeControl_);
}

bool Machine::cursorHidden() const { return memory_.byte(bios::biosData + bios::cursorShape + 1) & 0x20; }

std::uint16_t Machine::videoSegment() const {
  return videoMode() == bios::monoTextMode ? bios::monoSegment : bios::colourSegment;
}

ScreenCells Machine::screen() const {
  ScreenCells cells;
  const std::uint32_t start = linear(videoSegment(), memory_.word(bios::biosData + bios::pageOffset));
  std::copy_n(memory_.at(start), cells.size(), cells.begin());
  return cells;
}

void Machine::setVideoMode(std::uint8_t requested) {
  using namespace bios;
  // Bit 7 of the request is no part of the mode: it asks to keep the screen's contents. 83h sets
  // mode 3 and skips the clearing at the end.
  const std::uint8_t mode = requested & 0x7F;
  const bool wanted = setup_.monochrome ? mode == monoTextMode : (mode == 2 || mode == colourTextMode);
  if (!wanted) {
    stop("video mode " + hexWord(mode).substr(2) + "h, which the emulated " +
         (setup_.monochrome ? "Hercules card" : "VGA") + " does not show");
    return;
  }
  memory_.setByte(biosData + bios::videoMode, mode);
  memory_.setWord(biosData + bios::columns, screenColumns);
  memory_.setWord(biosData + pageBytes, 0x1000);
  memory_.setWord(biosData + pageOffset, 0);
  for (int page = 0; page < 8; ++page) memory_.setWord(biosData + cursorPositions + 2 * page, 0);
  memory_.setWord(biosData + cursorShape, setup_.monochrome ? 0x0B0C : 0x0607);
  memory_.setByte(biosData + activePage, 0);
  memory_.setWord(biosData + crtcPort, setup_.monochrome ? 0x3B4 : 0x3D4);
  // Text mode, video on, blink: what the BIOS writes to the mode-control port.
  modeControl_ = 0x29;
  memory_.setByte(biosData + modeRegister, modeControl_);
  // A Hercules card has no EGA BIOS to keep the rows and the character height.
  memory_.setByte(biosData + rowsLessOne, setup_.monochrome ? 0 : screenRows - 1);
  memory_.setWord(biosData + characterHeight, setup_.monochrome ? 0 : 16);
  if (!(requested & 0x80)) {
    const std::uint32_t start = linear(videoSegment(), 0);
    // Blanks with attribute 7 over 0x4000 words, 32 KB, which is all eight pages of 0x1000 bytes
    // and not just the visible one.
    for (std::uint32_t cell = 0; cell < 0x4000; ++cell) memory_.setWord(start + 2 * cell, 0x0720);
  }
}

void Machine::teletype(std::uint8_t character) {
  using namespace bios;
  const std::uint32_t position = biosData + cursorPositions + 2 * memory_.byte(biosData + activePage);
  int column = memory_.byte(position);
  int row = memory_.byte(position + 1);
  const std::uint32_t screenStart = linear(videoSegment(), memory_.word(biosData + pageOffset));
  switch (character) {
    case 7:
      bell();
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
      // Only the character byte is written, so the cell keeps the colours it had.
      memory_.setByte(screenStart + 2 * (row * screenColumns + column), character);
      if (++column == screenColumns) {
        column = 0;
        ++row;
      }
  }
  if (row == screenRows) {
    // A character in the last cell, row 24 column 79, moves the cursor to row 25. Rows 1 to 24
    // then move up by 160 bytes, the bottom row is blanked and the cursor ends at row 24, column
    // 0. The areas overlap, hence memmove.
    std::memmove(memory_.at(screenStart), memory_.at(screenStart + 2 * screenColumns),
                 2 * screenColumns * (screenRows - 1));
    for (int c = 0; c < screenColumns; ++c) memory_.setWord(screenStart + 2 * ((screenRows - 1) * screenColumns + c), 0x0720);
    row = screenRows - 1;
  }
  memory_.setByte(position, column);
  memory_.setByte(position + 1, row);
}

// Follows the path part by part from drive C:'s folder, matching each name in any case against
// what is really there. Another drive or a missing part gives an empty path, which callers must
// test. Relative paths start at the root too, and an empty DOS path gives the root itself.
fs::path Machine::hostPath(const std::string& dosPath) const {
  std::string path = upperCase(dosPath);
  if (path.size() >= 2 && path[1] == ':') {
    if (path[0] != 'C') return {};
    path = path.substr(2);
  }
  fs::path at = setup_.driveC;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // At the root ".." stays where it is, as the root has no parent in DOS.
      if (at != setup_.driveC) at = at.parent_path();
      continue;
    }
    auto entry = entryByDosName(at, part);
    if (!entry) return {};
    at = *entry;
  }
  return at;
}

bool Machine::changeDirectory(const std::string& dosPath) {
  // Drive C: has its root as the only current directory the menu needs.
  const fs::path target = hostPath(dosPath);
  std::error_code error;
  // Only tells whether the folder exists. Nothing is remembered, so later relative paths still
  // start at the root.
  return !target.empty() && fs::is_directory(target, error);
}

int Machine::openFile(const std::string& dosName) {
  constexpr int fileNotFound = 2;
  constexpr int pathNotFound = 3;
  const fs::path path = hostPath(dosName);
  std::error_code error;
  // A name with a backslash that leads nowhere gives -3, even if just its last part is missing; a
  // bare name gives -2.
  if (path.empty()) return dosName.find('\\') != std::string::npos ? -pathNotFound : -fileNotFound;
  if (!fs::is_regular_file(path, error)) return -fileNotFound;
  std::ifstream file(path, std::ios::binary);
  if (!file) return -fileNotFound;
  int handle = firstFileHandle;
  while (files_.count(handle)) ++handle;
  // The whole file is read in now, so later reads come from this copy. The handle is the lowest
  // free one from 5 up, and a closed handle's number is used again.
  files_[handle].assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  filePositions_[handle] = 0;
  return handle;
}

bool Machine::closeFile(int handle) {
  filePositions_.erase(handle);
  return files_.erase(handle) == 1;
}

int Machine::readFile(int handle, std::uint32_t address, std::uint16_t count) {
  auto file = files_.find(handle);
  if (file == files_.end()) return -1;
  std::size_t& position = filePositions_[handle];
  // A read stops at the end of the file: at position 90 of 100, a request for 20 bytes gives 10
  // and the next gives 0. The position cannot pass the size, so the subtraction does not wrap.
  const std::size_t bytes = std::min<std::size_t>(count, file->second.size() - position);
  memory_.copyIn(address, file->second.data() + position, bytes);
  position += bytes;
  return static_cast<int>(bytes);
}

}  // namespace pickmate::pc
