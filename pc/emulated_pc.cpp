#include "emulated_pc.h"

#include "bios_data.h"
#include "com_program.h"
#include "keyboard_buffer.h"

namespace pickmate::pc {

namespace {

// Each vector leads to its own IRET in the BIOS segment, so a program that
// reads a vector sees a handler there.
constexpr std::uint16_t biosSegment = 0xF000;
constexpr std::uint16_t handlerOffsets = 0x1000;
constexpr std::uint8_t iretOpcode = 0xCF;
constexpr std::uint8_t mouseVector = 0x33;

}  // namespace

EmulatedPc::EmulatedPc(const PcSetup& setup)
    : setup_(setup),
      machine_(*this),
      keyboard_(machine_),
      video_(machine_, setup.monochrome),
      clock_(machine_.memory()),
      dos_(machine_, video_),
      files_(machine_, setup.driveC),
      mouse_(setup.mouse),
      services_{machine_, keyboard_, video_, clock_, dos_, files_, mouse_} {
  powerOn();
  loadComProgram(machine_, files_, setup_.programName, setup_.commandTail);
}

// What the BIOS sets up before the first program runs.
void EmulatedPc::powerOn() {
  PcMemory& memory = machine_.memory();
  for (int vector = 0; vector < 256; ++vector) {
    const std::uint16_t offset = handlerOffsets + vector;
    memory.setByte(linear(biosSegment, offset), iretOpcode);
    const bool absent = vector == mouseVector && !mouse_.installed();
    memory.setWord(vector * 4, absent ? 0 : offset);
    memory.setWord(vector * 4 + 2, absent ? 0 : biosSegment);
  }
  using namespace bios;
  memory.setWord(biosData + equipment, setup_.monochrome ? 0x0036 : 0x0026);
  memory.setWord(biosData + memoryKilobytes, conventionalEnd / 1024);
  resetKeyboardBuffer(memory);
  memory.copyIn(biosData + interApplication, setup_.interApplicationArea.data(), setup_.interApplicationArea.size());
  video_.setMode(setup_.monochrome ? monoTextMode : colourTextMode);
  clock_.setTicks(setup_.ticks);
}

void EmulatedPc::startProgram(const std::string& dosName, const std::string& commandTail) {
  setup_.programName = dosName;
  setup_.commandTail = commandTail;
  files_.closeAll();
  loadComProgram(machine_, files_, dosName, commandTail);
}

ProgramState EmulatedPc::run(std::uint64_t instructionLimit) {
  const ProgramState state = machine_.execute(instructionLimit);
  if (state == ProgramState::waiting) keyboard_.noteWait();
  return state;
}

std::array<std::uint8_t, 16> EmulatedPc::interApplicationArea() const {
  std::array<std::uint8_t, 16> area;
  for (std::size_t i = 0; i < area.size(); ++i) area[i] = machine_.memory().byte(bios::biosData + bios::interApplication + i);
  return area;
}

void EmulatedPc::answerInterrupt(std::uint8_t number, Registers& registers) {
  pc::answerInterrupt(services_, number, registers);
}

bool EmulatedPc::writePort(std::uint16_t port, std::uint8_t value) { return video_.writePort(port, value); }

}  // namespace pickmate::pc
