// The BIOS, DOS and mouse-driver functions the emulated PC answers, in one
// table: each entry names the interrupt, the function (the register values
// that select it) and what it does. A call that no entry matches stops the
// run with its number, so a program never gets an answer made up for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pickmate::pc {

class Machine;

// The registers a service reads and sets; the flags word carries CF and ZF back.
struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, ds = 0, es = 0;
  std::uint16_t flags = 0;
  std::uint16_t cs = 0, ip = 0;  // where the INT instruction is

  std::uint8_t ah() const { return ax >> 8; }
  std::uint8_t al() const { return ax & 0xFF; }
  std::uint8_t bh() const { return bx >> 8; }
  std::uint8_t bl() const { return bx & 0xFF; }
  std::uint8_t dl() const { return dx & 0xFF; }
  void setAh(std::uint8_t v) { ax = (ax & 0x00FF) | (v << 8); }
  void setAl(std::uint8_t v) { ax = (ax & 0xFF00) | v; }
  void setBh(std::uint8_t v) { bx = (bx & 0x00FF) | (v << 8); }
  void setBl(std::uint8_t v) { bx = (bx & 0xFF00) | v; }
  void setCarry(bool on) { flags = on ? (flags | carryFlag) : (flags & ~carryFlag); }
  void setZero(bool on) { flags = on ? (flags | zeroFlag) : (flags & ~zeroFlag); }

  static constexpr std::uint16_t carryFlag = 0x0001;
  static constexpr std::uint16_t zeroFlag = 0x0040;
};

inline constexpr int anyValue = -1;

struct Service {
  std::uint8_t interrupt;
  int ah;  // anyValue when the interrupt has no functions
  int al;  // anyValue unless AL picks a sub-function
  int bl;  // anyValue unless BL picks a sub-function
  const char* name;
  void (*answer)(Machine&, Registers&);
};

// Every function the PC answers.
const std::vector<Service>& serviceTable();

// The entry for this call, or none.
const Service* findService(std::uint8_t interrupt, const Registers& registers);

// Answers the call through the table, or stops the machine naming the
// interrupt, its function and where it was called.
void answerInterrupt(Machine& machine, std::uint8_t interrupt, Registers& registers);

// "INT 21h AH=4Bh at 0800:0123", as the stop reason gives it.
std::string describeCall(std::uint8_t interrupt, const Registers& registers);

}  // namespace pickmate::pc
