// The emulated PC's core: its memory, the CPU (libx86emu) and the loop that
// runs the program on them. Everything a real PC answers from ROM, DOS or a
// driver (the BIOS, DOS and mouse functions, the video card's port) reaches
// the machine only as MachineServices, so the core knows no service. A run
// ends when the program waits for what nobody has given yet, ends, or asks
// for something this PC does not have, which stops it with a reason rather
// than giving a wrong answer.
#pragma once

#include <cstdint>
#include <string>

#include "pc_memory.h"
#include "registers.h"

struct x86emu_s;

namespace pickmate::pc {

enum class ProgramState {
  waiting,  // for a key or the next tick, with none to give
  exited,   // through INT 21h function 4Ch or INT 20h
  stopped,  // a call the PC does not answer, or a CPU fault; see stopReason()
};

// What answers the program beyond the CPU and the memory.
class MachineServices {
 public:
  virtual ~MachineServices() = default;
  // A software interrupt, with the registers as the program set them; the
  // answer goes back in them.
  virtual void answerInterrupt(std::uint8_t number, Registers& registers) = 0;
  // A byte written to an I/O port; false when nothing is at that port.
  virtual bool writePort(std::uint16_t port, std::uint8_t value) = 0;
};

class Machine {
 public:
  explicit Machine(MachineServices& services);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  PcMemory& memory() { return memory_; }
  const PcMemory& memory() const { return memory_; }

  // A program loaded at segment:offset starts there, with CS, DS, ES and SS
  // all that segment, the stack at stackPointer and interrupts on.
  void start(std::uint16_t segment, std::uint16_t offset, std::uint16_t stackPointer);
  // Runs until the program waits, ends or is stopped. instructionLimit bounds
  // one call, so a program that loops without waiting stops instead of
  // hanging its caller.
  ProgramState execute(std::uint64_t instructionLimit);

  // From inside a call: stops the run after the current instruction.
  void stop(const std::string& reason);
  void exitProgram(int code);
  // Rewinds to the INT instruction and ends the run: the call is made again
  // on the next one, when there may be something for it.
  void waitAndRetry();

  ProgramState state() const { return state_; }
  int exitCode() const { return exitCode_; }
  const std::string& stopReason() const { return stopReason_; }
  std::uint64_t instructions() const;
  std::uint64_t videoWrites() const { return memory_.videoWrites(); }

 private:
  MachineServices& services_;
  PcMemory memory_;
  x86emu_s* cpu_ = nullptr;
  bool stopRequested_ = false;
  ProgramState state_ = ProgramState::waiting;
  int exitCode_ = -1;
  std::string stopReason_;

  friend struct MachineCallbacks;
};

}  // namespace pickmate::pc
