// The PC's clock as the BIOS keeps it: ticks since midnight (18.2 a second)
// in the BIOS data area at 40:6C, read through INT 1Ah. The emulated PC has
// no timer of its own: whoever runs it sets the ticks.
#pragma once

#include <cstdint>
#include <ctime>

#include "pc_memory.h"
#include "registers.h"

namespace pickmate::pc {

class Clock {
 public:
  explicit Clock(PcMemory& memory) : memory_(memory) {}

  void setTicks(std::uint32_t ticks);
  std::uint32_t ticks() const;

  // INT 1Ah
  void readTicks(Registers& registers);

 private:
  PcMemory& memory_;
};

// BIOS ticks since midnight in the middle of that second of the day.
std::uint32_t ticksAtSecondOfDay(std::uint32_t second);
// BIOS ticks since local midnight at this moment of the host's clock.
std::uint32_t ticksAtLocalTime(std::time_t moment);

}  // namespace pickmate::pc
