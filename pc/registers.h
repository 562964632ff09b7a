// The CPU's registers as a service of the emulated PC reads and sets them:
// the program's values at its INT instruction in, the answer out. The flags
// word carries CF and ZF back.
#pragma once

#include <cstdint>

namespace pickmate::pc {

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

}  // namespace pickmate::pc
