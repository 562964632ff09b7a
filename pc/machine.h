// The emulated PC's core: its memory, the CPU (libx86emu) and the loop that
// runs the program on them. Everything a real PC answers from ROM, DOS or a
// driver (the BIOS, DOS and mouse functions, the video card's port) reaches
// the machine only as MachineServices, so the core knows no service. A run
// ends when the program waits for what nobody has given yet, ends, or asks
// for something this PC does not have, which stops it with a reason rather
// than giving a wrong answer; or when it has done the work it was given,
// so that the caller gets its turn however long the program goes on.
#pragma once

#include <cstdint>
#include <string>

#include "instruction_guard.h"
#include "pc_memory.h"
#include "registers.h"

struct x86emu_s;

namespace pickmate::pc {

enum class ProgramState {
  running,  // the work given to the run is done and the program goes on
  waiting,  // for a key or the next tick, with none to give
  exited,   // through INT 21h function 4Ch or INT 20h
  stopped,  // a call the PC does not answer, a CPU exception, a budget used up; see stopReason()
};

// What answers the program beyond the CPU and the memory.
class MachineServices {
 public:
  virtual ~MachineServices() = default;
  // A software interrupt, with the registers as the program set them; the
  // answer goes back in them.
  virtual void answerInterrupt(std::uint8_t number, Registers& registers) = 0;
  // Whether the services answer this INT instruction: else the CPU runs the
  // handler the vector (segment:offset, from the vector table) leads to, as
  // a PC does, a program having set it to code of its own. callerSegment is
  // where the INT instruction lies.
  virtual bool answersInterrupt(std::uint8_t number, std::uint16_t vectorSegment, std::uint16_t vectorOffset,
                                std::uint16_t callerSegment) const = 0;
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
  // Runs until the program waits, ends or is stopped, or has done this much
  // more work (see work()): then it is still running.
  ProgramState execute(std::uint64_t workLimit);

  // From inside a call: stops the run after the current instruction.
  void stop(const std::string& reason);
  void exitProgram(int code);
  // Rewinds to the INT instruction and ends the run: the call is made again
  // on the next one, when there may be something for it.
  void waitAndRetry();
  // Ends the run after the current instruction with the program still running.
  void endRun();
  // What a service did for the program on the host (a folder searched, a
  // file read) counted as instructions' worth of work.
  void chargeWork(std::uint64_t units);

  ProgramState state() const { return state_; }
  int exitCode() const { return exitCode_; }
  const std::string& stopReason() const { return stopReason_; }
  // The instructions executed, as the CPU counts them.
  std::uint64_t instructions() const;
  // The instructions, each repetition of a string instruction beyond the
  // first few memory accesses, and the work the services charged: what the
  // program cost the host, which a repeated MOVSB of 64 KB does not show
  // as one instruction.
  std::uint64_t work() const { return instructions() + extraWork_; }
  std::uint64_t videoWrites() const { return memory_.videoWrites(); }
  // "0800:0123": where the program is now.
  std::string whereNow() const;

 private:
  void noteDataAccess();
  void noteDataAccesses(std::uint64_t count);
  void haltCpu();
  void boundRepeats(const InstructionGuard::RepeatedString& repeated);
  void resumeHeldRepeats();
  void repeatOnHost(const InstructionGuard::RepeatedString& repeated);
  std::uint32_t repeatCount(bool wide) const;
  void setRepeatCount(bool wide, std::uint64_t count);

  MachineServices& services_;
  PcMemory memory_;
  x86emu_s* cpu_ = nullptr;
  InstructionGuard instructionGuard_;
  bool stopRequested_ = false;  // stopped, ended or waiting: no work left undone
  bool runEnded_ = false;       // the run's work is done
  bool insideRun_ = false;
  ProgramState state_ = ProgramState::waiting;
  int exitCode_ = -1;
  std::string stopReason_;
  std::uint64_t extraWork_ = 0;
  std::uint64_t workLimit_ = 0;
  std::uint64_t accessesInstruction_ = ~std::uint64_t{0};  // the instruction whose data accesses are counted
  std::uint64_t accessesInInstruction_ = 0;
  // The repetitions of a string instruction held back past the run's end
  // (see boundRepeats), the instruction and where it starts.
  std::uint64_t heldRepeats_ = 0;
  InstructionGuard::RepeatedString heldRepeat_;
  std::uint32_t heldRepeatStart_ = 0;
  std::uint64_t heldRepeatInstruction_ = 0;

  friend struct MachineCallbacks;
};

}  // namespace pickmate::pc
