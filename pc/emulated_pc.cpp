#include "emulated_pc.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "bios_data.h"
#include "com_program.h"
#include "keyboard_buffer.h"

namespace pickmate::pc {

namespace {

// Each vector leads to a handler of its own in the BIOS segment, so a program
// that reads a vector sees one there: INT n, which the services answer, STI
// as a DOS handler's, and RETF 2, which keeps the flags of the answer (the
// carry of a DOS error). A program's handler that chains to the vector it
// found thus gets the answer.
constexpr std::uint16_t biosSegment = 0xF000;
constexpr std::uint16_t handlerOffsets = 0x1000;
constexpr std::uint16_t handlerSize = 8;
constexpr std::uint8_t handlerCode[] = {0xCD, 0x00, 0xFB, 0xCA, 0x02, 0x00};  // INT n (n at 1), STI, RETF 2
constexpr std::size_t handlerNumberAt = 1;

constexpr std::uint16_t handlerOffset(std::uint8_t vector) { return handlerOffsets + handlerSize * vector; }
constexpr std::uint8_t mouseVector = 0x33;
// A service that takes this long on the host (a slow disk) ends the slice after it.
constexpr auto sliceTime = std::chrono::milliseconds(5);

// A host without memory for the PC is a failure to start it, said as one.
[[noreturn]] void noMemoryFor(const std::string& dosName) {
  throw std::runtime_error("the host has no memory left to start " + dosName + " in the emulated PC");
}

}  // namespace

EmulatedPc::EmulatedPc(std::unique_ptr<FolderReader> driveC, const PcSetup& setup) try
    : setup_(setup),
      driveC_(std::move(driveC)),
      machine_(*this),
      keyboard_(machine_),
      video_(machine_, setup.monochrome),
      clock_(machine_.memory()),
      dos_(machine_, video_),
      files_(machine_, *driveC_),
      mouse_(setup.mouse),
      services_{machine_, keyboard_, video_, clock_, dos_, files_, mouse_} {
  powerOn();
  loadedProgram_ = loadComProgram(machine_, files_, setup_.programName, setup_.commandTail, ProgramMemory::fresh);
  restartBudgets();
} catch (const std::bad_alloc&) {
  noMemoryFor(setup.programName);
}

// What the BIOS sets up before the first program runs.
void EmulatedPc::powerOn() {
  PcMemory& memory = machine_.memory();
  for (int vector = 0; vector < 256; ++vector) {
    const std::uint16_t offset = handlerOffset(static_cast<std::uint8_t>(vector));
    for (std::size_t i = 0; i < sizeof handlerCode; ++i) {
      memory.setByte(linear(biosSegment, offset + i), i == handlerNumberAt ? vector : handlerCode[i]);
    }
    const bool absent = vector == mouseVector && !mouse_.installed();
    memory.setWord(vector * 4, absent ? 0 : offset);
    memory.setWord(vector * 4 + 2, absent ? 0 : biosSegment);
  }
  using namespace bios;
  memory.setWord(biosData + equipment, setup_.monochrome ? 0x0036 : 0x0026);
  memory.setWord(biosData + memoryKilobytes, conventionalEnd / 1024);
  resetKeyboardBuffer(memory);
  memory.copyIn(biosData + interApplication, setup_.interApplicationArea);
  video_.setMode(setup_.monochrome ? monoTextMode : colourTextMode);
  clock_.setTicks(setup_.ticks);
}

void EmulatedPc::startProgram(const std::string& dosName, const std::string& commandTail) {
  setup_.programName = dosName;
  setup_.commandTail = commandTail;
  files_.closeAll();
  try {
    loadedProgram_ = loadComProgram(machine_, files_, dosName, commandTail, ProgramMemory::used);
  } catch (const std::bad_alloc&) {
    noMemoryFor(dosName);
  }
}

void EmulatedPc::restartBudgets() { lastWaitWork_ = stepStartWork_ = machine_.work(); }

ProgramState EmulatedPc::run() {
  ProgramState state = runSlice();
  while (state == ProgramState::running) state = runSlice();
  return state;
}

ProgramState EmulatedPc::runSlice(std::uint64_t work) {
  sliceDeadline_ = std::chrono::steady_clock::now() + sliceTime;
  const std::uint64_t sliceEnd = machine_.work() + work;
  for (;;) {
    if (auto reason = budgetUsedUp()) {
      machine_.stop(*reason);
      return machine_.state();
    }
    const std::uint64_t now = machine_.work();
    const ProgramState state = machine_.execute(std::min(sliceEnd > now ? sliceEnd - now : 1, workLeft()));
    if (state == ProgramState::waiting) noteKeyWait();
    if (state != ProgramState::running) return state;
    if (budgetUsedUp()) continue;
    if (machine_.work() >= sliceEnd || std::chrono::steady_clock::now() >= sliceDeadline_) return state;
  }
}

std::uint64_t EmulatedPc::workLeft() const {
  const std::uint64_t now = machine_.work();
  const std::uint64_t keyWait = std::max(lastWaitWork_, keyboard_.lastKeyWork());
  const std::uint64_t keyWaitLeft = keyWait + setup_.budget.perKeyWait - now;
  const std::uint64_t stepLeft = stepStartWork_ + setup_.budget.perStep - now;
  return std::max<std::uint64_t>(1, std::min(keyWaitLeft, stepLeft));
}

void EmulatedPc::noteKeyWait() {
  keyboard_.noteWait();
  lastWaitWork_ = machine_.work();
  // At rest with every key read: what comes next is a step of its own.
  if (!keyboard_.keysPending()) stepStartWork_ = lastWaitWork_;
}

std::optional<std::string> EmulatedPc::chargeCommandWork(std::uint64_t units, const std::string& where) {
  machine_.chargeWork(units);
  return budgetUsedUp(where);
}

std::optional<std::string> EmulatedPc::budgetUsedUp(const std::string& where) const {
  const std::uint64_t now = machine_.work();
  const InstructionBudget& budget = setup_.budget;
  if (now - std::max(lastWaitWork_, keyboard_.lastKeyWork()) >= budget.perKeyWait) {
    return std::to_string(budget.perKeyWait) + " instructions without waiting for a key, at " + where;
  }
  if (now - stepStartWork_ >= budget.perStep) {
    return std::to_string(budget.perStep) + " instructions without reading all the keys typed, at " + where;
  }
  return std::nullopt;
}

std::array<std::uint8_t, 16> EmulatedPc::interApplicationArea() const {
  std::array<std::uint8_t, 16> area;
  for (std::size_t i = 0; i < area.size(); ++i) area[i] = machine_.memory().byte(bios::biosData + bios::interApplication + i);
  return area;
}

void EmulatedPc::answerInterrupt(std::uint8_t number, Registers& registers) {
  try {
    pc::answerInterrupt(services_, number, registers);
  } catch (const std::bad_alloc&) {
    machine_.stop(describeCall(number, registers) + ": the host has no memory left for it");
  }
  if (std::chrono::steady_clock::now() >= sliceDeadline_) machine_.endRun();
}

// The services answer while the vector leads to the BIOS's handler, and in
// that handler itself; a vector of 0000:0000 (INT 33h without a mouse
// driver) is answered too, with the stop that names the missing driver.
bool EmulatedPc::answersInterrupt(std::uint8_t number, std::uint16_t vectorSegment, std::uint16_t vectorOffset,
                                  std::uint16_t callerSegment) const {
  if (callerSegment == biosSegment) return true;
  if (vectorSegment == 0 && vectorOffset == 0) return true;
  return vectorSegment == biosSegment && vectorOffset == handlerOffset(number);
}

bool EmulatedPc::writePort(std::uint16_t port, std::uint8_t value) { return video_.writePort(port, value); }

}  // namespace pickmate::pc
