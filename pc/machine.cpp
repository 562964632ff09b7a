#include "machine.h"

#include <x86emu.h>

#include "hex_text.h"

namespace pickmate::pc {

// libx86emu calls back into the machine for every memory access, port and
// interrupt; these are the machine's own hands on that.
struct MachineCallbacks {
  static Machine& machineOf(x86emu_t* cpu) { return *static_cast<Machine*>(cpu->_private); }

  static unsigned onMemory(x86emu_t* cpu, u32 address, u32* value, unsigned type) {
    Machine& machine = machineOf(cpu);
    const unsigned size = type & 0xFF;
    const unsigned bytes = size == X86EMU_MEMIO_16 ? 2 : size == X86EMU_MEMIO_32 ? 4 : 1;
    switch (type & ~0xFFu) {
      case X86EMU_MEMIO_R:
      case X86EMU_MEMIO_X:
        *value = machine.memory_.programRead(address, bytes);
        return 0;
      case X86EMU_MEMIO_W:
        machine.memory_.programWrite(address, *value, bytes);
        return 0;
      case X86EMU_MEMIO_O:
        if (bytes == 1 && machine.services_.writePort(address, *value)) return 0;
        [[fallthrough]];
      default:
        // The services stand for the whole BIOS: a program that talks to the
        // hardware itself would see ports that are not there.
        *value = 0xFFFFFFFF;
        machine.stop("I/O port " + hexText(address & 0xFFFF, 4) + "h " +
                     ((type & ~0xFFu) == X86EMU_MEMIO_I ? "read" : "written") + " at " +
                     addressText(cpu->x86.saved_cs, cpu->x86.saved_eip));
        return 1;
    }
  }

  static int onInterrupt(x86emu_t* cpu, u8 number, unsigned type) {
    Machine& machine = machineOf(cpu);
    if ((type & 0xFF) != INTR_TYPE_SOFT) {
      machine.stop("CPU fault " + hexText(number, 2) + "h at " + addressText(cpu->x86.saved_cs, cpu->x86.saved_eip));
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
    machine.services_.answerInterrupt(number, registers);
    cpu->x86.R_AX = registers.ax;
    cpu->x86.R_BX = registers.bx;
    cpu->x86.R_CX = registers.cx;
    cpu->x86.R_DX = registers.dx;
    cpu->x86.R_SI = registers.si;
    cpu->x86.R_DI = registers.di;
    cpu->x86.R_FLG = registers.flags;
    if (registers.es != oldEs) x86emu_set_seg_register(cpu, cpu->x86.R_ES_SEL, registers.es);
    return 1;
  }
};

Machine::Machine(MachineServices& services) : services_(services) {
  cpu_ = x86emu_new(X86EMU_PERM_RWX, X86EMU_PERM_RW);
  cpu_->_private = this;
  x86emu_set_memio_handler(cpu_, MachineCallbacks::onMemory);
  x86emu_set_intr_handler(cpu_, MachineCallbacks::onInterrupt);
}

Machine::~Machine() { x86emu_done(cpu_); }

void Machine::start(std::uint16_t segment, std::uint16_t offset, std::uint16_t stackPointer) {
  state_ = ProgramState::waiting;
  exitCode_ = -1;
  stopReason_.clear();
  for (sel_t* register_ : {cpu_->x86.R_CS_SEL, cpu_->x86.R_DS_SEL, cpu_->x86.R_ES_SEL, cpu_->x86.R_SS_SEL}) {
    x86emu_set_seg_register(cpu_, register_, segment);
  }
  cpu_->x86.R_EIP = offset;
  cpu_->x86.R_ESP = stackPointer;
  cpu_->x86.R_FLG = 0x0202;  // interrupts on
}

ProgramState Machine::execute(std::uint64_t instructionLimit) {
  if (state_ != ProgramState::waiting) return state_;
  stopRequested_ = false;
  cpu_->max_instr = cpu_->x86.R_TSC + instructionLimit;
  const unsigned why = x86emu_run(cpu_, X86EMU_RUN_MAX_INSTR);
  if (!stopRequested_ && (why & X86EMU_RUN_MAX_INSTR)) {
    stop(std::to_string(instructionLimit) + " instructions without waiting for a key, at " +
         addressText(cpu_->x86.R_CS, cpu_->x86.R_IP));
  }
  // A HLT ends the run too: the program sleeps until the next tick, which
  // is the caller's to give.
  return state_;
}

void Machine::stop(const std::string& reason) {
  if (state_ == ProgramState::waiting) {
    state_ = ProgramState::stopped;
    stopReason_ = reason;
  }
  stopRequested_ = true;
  x86emu_stop(cpu_);
}

void Machine::exitProgram(int code) {
  exitCode_ = code;
  state_ = ProgramState::exited;
  stopRequested_ = true;
  x86emu_stop(cpu_);
}

void Machine::waitAndRetry() {
  cpu_->x86.R_EIP = cpu_->x86.saved_eip;
  stopRequested_ = true;
  x86emu_stop(cpu_);
}

std::uint64_t Machine::instructions() const { return cpu_->x86.R_TSC; }

}  // namespace pickmate::pc
