#include "machine.h"

#include <x86emu.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <new>

#include "hex_text.h"

namespace pickmate::pc {

namespace {

// More data accesses than this in one instruction are the repetitions of a
// string instruction: PUSHA, the most an ordinary one makes, writes eight words.
constexpr unsigned ordinaryAccesses = 16;

constexpr std::uint8_t intOpcode = 0xCD, int3Opcode = 0xCC, intoOpcode = 0xCE;

// The CPU's own exceptions, by vector, as a programmer's reference names
// them; empty for one without a name of its own.
const char* exceptionName(std::uint8_t number) {
  switch (number) {
    case 0x00: return "divide error";
    case 0x01: return "debug exception";
    case 0x05: return "bound range exceeded";
    case 0x06: return "invalid opcode";
    case 0x07: return "coprocessor not available";
    case 0x08: return "double fault";
    case 0x0C: return "stack fault";
    case 0x0D: return "general protection";
    case 0x0E: return "page fault";
    default: return "";
  }
}

std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

}  // namespace

// Inline, as the callbacks below are the emulator's hottest path: every
// data access of the program comes through here.
inline void Machine::noteDataAccess() {
  const std::uint64_t instruction = instructions();
  if (instruction != accessesInstruction_) {
    accessesInstruction_ = instruction;
    accessesInInstruction_ = 0;
  }
  if (++accessesInInstruction_ > ordinaryAccesses) chargeWork(1);
}

// As many data accesses at once, made by repetitions of a string instruction
// carried out on the host while its opcode is fetched (machine_repeats.cpp).
// Their work is counted but the run not ended here: an end while an opcode
// is fetched would leave the instruction unrun, half done. The library's
// own last repetition comes next, and its access charges and ends the run
// as any access does.
void Machine::noteDataAccesses(std::uint64_t count) {
  const std::uint64_t instruction = instructions();
  if (instruction != accessesInstruction_) {
    accessesInstruction_ = instruction;
    accessesInInstruction_ = 0;
  }
  const std::uint64_t before = accessesInInstruction_;
  accessesInInstruction_ = before + count;
  if (accessesInInstruction_ > ordinaryAccesses) {
    extraWork_ = saturatingSum(extraWork_, accessesInInstruction_ - std::max<std::uint64_t>(before, ordinaryAccesses));
  }
}

// libx86emu calls back into the machine for every memory access, port and
// interrupt; these are the machine's own hands on that. No exception may
// pass back through the library, which is C: each ends the run instead.
struct MachineCallbacks {
  static Machine& machineOf(x86emu_t* cpu) { return *static_cast<Machine*>(cpu->_private); }

  static std::string callSite(x86emu_t* cpu) { return addressText(cpu->x86.saved_cs, cpu->x86.saved_eip); }

  // The program's own reads, writes and instruction bytes, by the size the
  // CPU asks for, take the short way; the rest (ports, a byte read without
  // permission checks) the general one.
  static unsigned onMemory(x86emu_t* cpu, u32 address, u32* value, unsigned type) {
    Machine& machine = machineOf(cpu);
    switch (type) {
      case X86EMU_MEMIO_R | X86EMU_MEMIO_8: *value = read<1>(machine, cpu, address); return 0;
      case X86EMU_MEMIO_R | X86EMU_MEMIO_16: *value = read<2>(machine, cpu, address); return 0;
      case X86EMU_MEMIO_R | X86EMU_MEMIO_32: *value = read<4>(machine, cpu, address); return 0;
      case X86EMU_MEMIO_X | X86EMU_MEMIO_8: *value = fetch<1>(machine, cpu, address); return 0;
      case X86EMU_MEMIO_X | X86EMU_MEMIO_16: *value = fetch<2>(machine, cpu, address); return 0;
      case X86EMU_MEMIO_X | X86EMU_MEMIO_32: *value = fetch<4>(machine, cpu, address); return 0;
      case X86EMU_MEMIO_W | X86EMU_MEMIO_8: write<1>(machine, address, *value); return 0;
      case X86EMU_MEMIO_W | X86EMU_MEMIO_16: write<2>(machine, address, *value); return 0;
      case X86EMU_MEMIO_W | X86EMU_MEMIO_32: write<4>(machine, address, *value); return 0;
      default: return onOtherAccess(machine, cpu, address, value, type);
    }
  }

  template <unsigned size>
  static std::uint32_t read(Machine& machine, x86emu_t* cpu, std::uint32_t address) {
    machine.noteDataAccess();
    const std::uint32_t value = machine.memory_.programRead<size>(address);
    return machine.instructionGuard_.read(cpu, machine.instructions(), value, size);
  }

  template <unsigned size>
  static void write(Machine& machine, std::uint32_t address, std::uint32_t value) {
    machine.noteDataAccess();
    machine.memory_.programWrite<size>(address, value);
  }

  [[gnu::noinline]] static unsigned onOtherAccess(Machine& machine, x86emu_t* cpu, u32 address, u32* value,
                                                 unsigned type) {
    const unsigned size = type & 0xFF;
    const unsigned bytes = size == X86EMU_MEMIO_16 ? 2 : size == X86EMU_MEMIO_32 ? 4 : 1;
    switch (type & ~0xFFu) {
      case X86EMU_MEMIO_R:
        *value = read<1>(machine, cpu, address);
        return 0;
      case X86EMU_MEMIO_X:
        *value = fetch<1>(machine, cpu, address);
        return 0;
      case X86EMU_MEMIO_W:
        write<1>(machine, address, *value);
        return 0;
      case X86EMU_MEMIO_O:
        if (bytes == 1 && machine.services_.writePort(address, *value)) return 0;
        [[fallthrough]];
      default:
        // The services stand for the whole BIOS: a program that talks to the
        // hardware itself would see ports that are not there.
        *value = 0xFFFFFFFF;
        machine.stop("I/O port " + hexText(address & 0xFFFF, 4) + "h " +
                     ((type & ~0xFFu) == X86EMU_MEMIO_I ? "read" : "written") + " at " + callSite(cpu));
        return 1;
    }
  }

  // The instruction's bytes as the CPU fetches them, through the instruction
  // guard: whole, when the guard has nothing to watch in them (the rest of
  // an instruction begun, or the opcode of one it need not watch, so no new
  // one after a cut string instruction), else a byte at a time.
  template <unsigned size>
  static std::uint32_t fetch(Machine& machine, x86emu_t* cpu, std::uint32_t address) {
    if (machine.instructionGuard_.takesUnwatched(machine.instructions(), size)) {
      return machine.memory_.programRead<size>(address);
    }
    if constexpr (size == 1) {
      const std::uint8_t byte = machine.memory_.programRead<1>(address);
      if (!machine.heldRepeats_ && machine.instructionGuard_.takesPlainOpcode(machine.instructions(), byte)) {
        return byte;
      }
    }
    return fetchWatched(machine, cpu, address, size);
  }

  [[gnu::noinline]] static std::uint32_t fetchWatched(Machine& machine, x86emu_t* cpu, std::uint32_t address,
                                                      unsigned size) {
    const std::uint64_t instruction = machine.instructions();
    // The instruction after a cut string instruction is not run yet: the
    // run ends before it (a stop while an instruction is fetched leaves it
    // unrun), so that the rest of the repetitions come first.
    if (machine.heldRepeats_ && instruction != machine.heldRepeatInstruction_) machine.endRun();
    std::uint32_t value = 0;
    InstructionGuard::Fault fault = InstructionGuard::Fault::none;
    for (unsigned i = 0; i < size; ++i) {
      const std::uint8_t byte = machine.memory_.byte(address + i);
      value |= std::uint32_t{machine.instructionGuard_.fetched(cpu, instruction, byte, fault)} << (8 * i);
    }
    if (auto repeated = machine.instructionGuard_.takeRepeatedString()) {
      machine.boundRepeats(*repeated);
      machine.repeatOnHost(*repeated);
    }
    if (fault == InstructionGuard::Fault::divideError) machine.stop(exceptionStop(cpu, 0x00));
    if (fault == InstructionGuard::Fault::generalProtection) {
      machine.stop(exceptionStop(cpu, 0x0D) + ": an instruction longer than 15 bytes");
    }
    return value;
  }

  // "divide error (CPU exception 00h) at 0800:0102"
  static std::string exceptionStop(x86emu_t* cpu, std::uint8_t number) {
    const std::string vector = "CPU exception " + hexText(number, 2) + "h";
    const std::string name = exceptionName(number);
    return (name.empty() ? vector : name + " (" + vector + ")") + " at " + callSite(cpu);
  }

  // An INT instruction (INT n, INT3, INTO) rather than the CPU's own
  // exception: the library reports some exceptions, a divide error among
  // them, as if they were software interrupts.
  static bool isInstruction(const Machine& machine, x86emu_t* cpu, std::uint8_t number) {
    const std::uint16_t segment = cpu->x86.saved_cs;
    std::uint16_t offset = cpu->x86.saved_eip;
    for (int prefixes = 0; prefixes < 15 && isInstructionPrefix(machine.memory_.byte(linear(segment, offset)));
         ++prefixes) {
      ++offset;
    }
    const std::uint8_t opcode = machine.memory_.byte(linear(segment, offset));
    if (opcode == intOpcode) return machine.memory_.byte(linear(segment, offset + 1)) == number;
    return (opcode == int3Opcode && number == 3) || (opcode == intoOpcode && number == 4);
  }

  static int onInterrupt(x86emu_t* cpu, u8 number, unsigned type) {
    Machine& machine = machineOf(cpu);
    if ((type & 0xFF) != INTR_TYPE_SOFT || !isInstruction(machine, cpu, number)) {
      machine.stop(exceptionStop(cpu, number));
      return 1;
    }
    // 0 hands the interrupt back to the CPU, which runs the program's handler.
    const PcMemory& memory = machine.memory_;
    if (!machine.services_.answersInterrupt(number, memory.word(number * 4u + 2), memory.word(number * 4u),
                                            cpu->x86.saved_cs)) {
      return 0;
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
    try {
      machine.services_.answerInterrupt(number, registers);
    } catch (const std::bad_alloc&) {
      machine.stop("INT " + hexText(number, 2) + "h at " + callSite(cpu) + ": the host has no memory left for it");
      return 1;
    } catch (const std::exception& failure) {
      machine.stop("INT " + hexText(number, 2) + "h at " + callSite(cpu) + ": " + failure.what());
      return 1;
    }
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
  // No permissions for the library to keep: every access comes to the
  // callbacks, which know the PC's memory and ports. Ports with none are
  // also the 64 KB table the library would otherwise fill at each start.
  cpu_ = x86emu_new(0, 0);
  if (!cpu_) throw std::bad_alloc();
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

ProgramState Machine::execute(std::uint64_t workLimit) {
  if (state_ == ProgramState::exited || state_ == ProgramState::stopped) return state_;
  stopRequested_ = false;
  runEnded_ = false;
  workLimit_ = saturatingSum(work(), workLimit);
  cpu_->max_instr = saturatingSum(cpu_->x86.R_TSC, workLimit);
  insideRun_ = true;
  const unsigned why = x86emu_run(cpu_, X86EMU_RUN_MAX_INSTR);
  insideRun_ = false;
  if (heldRepeats_) resumeHeldRepeats();
  if (state_ == ProgramState::exited || state_ == ProgramState::stopped) return state_;
  // Else a HLT or a wait for a key ended the run: the program sleeps until
  // the next tick or key, which are the caller's to give.
  const bool workDone = runEnded_ || (why & X86EMU_RUN_MAX_INSTR);
  state_ = !stopRequested_ && workDone ? ProgramState::running : ProgramState::waiting;
  return state_;
}

void Machine::stop(const std::string& reason) {
  if (state_ == ProgramState::waiting || state_ == ProgramState::running) {
    state_ = ProgramState::stopped;
    stopReason_ = reason;
  }
  stopRequested_ = true;
  haltCpu();
}

void Machine::exitProgram(int code) {
  exitCode_ = code;
  state_ = ProgramState::exited;
  stopRequested_ = true;
  haltCpu();
}

void Machine::waitAndRetry() {
  cpu_->x86.R_EIP = cpu_->x86.saved_eip;
  stopRequested_ = true;
  haltCpu();
}

void Machine::endRun() {
  runEnded_ = true;
  haltCpu();
}

void Machine::chargeWork(std::uint64_t units) {
  extraWork_ = saturatingSum(extraWork_, units);
  if (work() >= workLimit_) endRun();
}

// The count register of a string instruction as its address size picks it.
std::uint32_t Machine::repeatCount(bool wide) const { return wide ? cpu_->x86.R_ECX : cpu_->x86.R_CX; }

void Machine::setRepeatCount(bool wide, std::uint64_t count) {
  if (wide) cpu_->x86.R_ECX = static_cast<std::uint32_t>(count);
  else cpu_->x86.R_CX = static_cast<std::uint16_t>(count);
}

// The library carries out every repetition of a string instruction in one
// step, deaf to a stop, so MOV ECX,7FFFFFFFh / REP STOSD would run for half
// a minute. A count beyond the work the run has left is cut to that work
// as its opcode is fetched, before it runs, the rest held back, and the run
// ends after it.
void Machine::boundRepeats(const InstructionGuard::RepeatedString& repeated) {
  const std::uint64_t count = repeatCount(repeated.wideCount);
  const std::uint64_t left = std::max<std::uint64_t>(workLimit_ > work() ? workLimit_ - work() : 0, 1);
  if (count <= left) return;
  heldRepeats_ = count - left;
  heldRepeat_ = repeated;
  heldRepeatStart_ = cpu_->x86.saved_eip;
  heldRepeatInstruction_ = instructions();
  setRepeatCount(repeated.wideCount, left);
}

// After the cut repetitions: the instruction starts again with the rest of
// its count, unless it ended by itself (CMPS or SCAS found what ends it), as
// it would have with its whole count, which its count register then shows.
void Machine::resumeHeldRepeats() {
  const std::uint64_t held = heldRepeats_;
  heldRepeats_ = 0;
  if (state_ == ProgramState::exited || state_ == ProgramState::stopped) return;
  const std::uint64_t count = repeatCount(heldRepeat_.wideCount);
  const bool zero = cpu_->x86.R_FLG & 0x40;
  using Until = InstructionGuard::RepeatedString::Until;
  const bool endedItself = count != 0 || (heldRepeat_.until == Until::notEqual && !zero) ||
                           (heldRepeat_.until == Until::equal && zero);
  setRepeatCount(heldRepeat_.wideCount, count + held);
  if (!endedItself) cpu_->x86.R_EIP = heldRepeatStart_;
  // The instruction fetched next is fetched afresh, and watched afresh.
  instructionGuard_.forget();
}

// Only a run has a CPU to stop; a stop left behind would end the next run at once.
void Machine::haltCpu() {
  if (insideRun_) x86emu_stop(cpu_);
}

std::uint64_t Machine::instructions() const { return cpu_->x86.R_TSC; }

std::string Machine::whereNow() const { return addressText(cpu_->x86.R_CS, cpu_->x86.R_IP); }

}  // namespace pickmate::pc
